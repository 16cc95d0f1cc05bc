/*
 * Writes a setting's range as text and tests values against it; NaN fails the range comparisons
 * and is refused.
 */
#include "engine/numeric_settings.h"

#include <cmath>

#include "engine/number_text.h"

namespace zorlan {

std::string RangeText(NumberRange range) {
  if (range == kPositiveRange) return "above 0";
  return ShortestText(range.lowest) + ".." + ShortestText(range.highest);
}

bool Takes(const NumberSetting& setting, float value) {
  return setting.range.Holds(value) && (!setting.whole || value == std::floor(value));
}

}  // namespace zorlan
