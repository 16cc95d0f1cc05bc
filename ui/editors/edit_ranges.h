#pragma once
// The values the editors' bars can take, in the model's units, named once for every form; the
// settings of a run take theirs from the core's table, as the runner does.
#include "engine/numeric_settings.h"

namespace zorlan::ui {

struct EditRange {
  float lowest = 0;
  float highest = 0;
};

constexpr EditRange RangeOf(const NumberSetting& setting) { return {setting.range.lowest, setting.range.highest}; }

inline constexpr EditRange kPayoffRange{0, 10};  // of the model's pay-offs, what the window offers
inline constexpr EditRange kThresholdRange = RangeOf(kMinSurviveGenerationSetting);
inline constexpr EditRange kMutationFrequencyRange = RangeOf(kMutationFrequencySetting);
inline constexpr EditRange kCheckPeriodRange = RangeOf(kCheckPeriodSetting);
// A disposition of the pair test, a strategy's sensibilities, valuations and uncertainties, the
// chance that "Fill" paints a cell.
inline constexpr EditRange kFractionRange{0, 1};
inline constexpr EditRange kColourRange{1, 255};
inline constexpr EditRange kShareRange{0, 100};       // a library entry's share of the world, in percent

}  // namespace zorlan::ui
