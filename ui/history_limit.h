#pragma once
// The memory the history of a run may take: a setting of the program, kept between sessions.
#include <cstddef>

namespace zorlan::ui {

// The limit saved, or the history's default when none was.
size_t SavedHistoryLimit();
void SaveHistoryLimit(size_t bytes);

}  // namespace zorlan::ui
