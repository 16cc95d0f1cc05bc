#pragma once
// A sweep from Python: the runner's plan, its runs side by side, its table.
#include <string>
#include <vector>

#include "python_world.h"

namespace zorlan {

// The tidy table of the sweep the keywords describe (settings given lists of values, seeds,
// generations, jobs), the bytes the runner's --table writes. Each run's world lives in one
// worker thread. A refusal raises SettingRefused with the runner's message.
std::string SweepTable(const std::vector<Keyword>& keywords);

}  // namespace zorlan
