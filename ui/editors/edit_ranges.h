#pragma once
// The values the editors' bars can take, in the model's units, named once for every form; the
// settings of a run take theirs from the core's table (NumberSetting), as the runner does.
#include "engine/numeric_settings.h"

namespace zorlan::ui {

inline constexpr NumberRange kPayoffRange{0, 10};  // of the model's pay-offs, what the window offers
// A disposition of the pair test, a strategy's sensibilities, valuations and uncertainties, the
// chance that "Fill" paints a cell.
inline constexpr NumberRange kFractionRange{0, 1};
inline constexpr NumberRange kColourRange{1, 255};
inline constexpr NumberRange kShareRange{0, 100};       // a library entry's share of the world, in percent

}  // namespace zorlan::ui
