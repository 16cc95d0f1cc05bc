#pragma once
// The values the editors' bars can take, in the model's units, named once for every form.
namespace zorlan::ui {

struct EditRange {
  float lowest = 0;
  float highest = 0;
};

inline constexpr EditRange kPayoffRange{0, 10};
inline constexpr EditRange kThresholdRange{0, 50};
inline constexpr EditRange kMutationFrequencyRange{0, 1};
inline constexpr EditRange kCheckPeriodRange{1, 100};
// A disposition of the pair test, a strategy's sensibilities, valuations and uncertainties, the
// chance that "Fill" paints a cell.
inline constexpr EditRange kFractionRange{0, 1};
inline constexpr EditRange kColourRange{1, 255};
inline constexpr EditRange kShareRange{0, 100};       // a library entry's share of the world, in percent

}  // namespace zorlan::ui
