#pragma once
// The pieces of the CSV tables the program writes: comma-separated, one row per line ending
// in "\n", loadable as they are by spreadsheet programs, pandas and R.
#include <string>
#include <string_view>

namespace zorlan {

// A float in general format, the shortest digits that read back: "0.25", "1e-05", "1.234567e+06".
std::string CsvFloat(float x);
// A text field: as it is, or in double quotes (quotes doubled) when it holds a comma, a quote
// or a line break.
std::string CsvField(std::string_view text);

}  // namespace zorlan
