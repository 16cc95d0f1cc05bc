#pragma once
// Worlds the file tests save and load.
#include <string>
#include <string_view>

#include "engine/population_store.h"

namespace zorlan::test {

// The text with its 1-based line `line` replaced (CR LF lines).
std::string WithLine(std::string_view text, int line, std::string_view replacement);
// The first `lines` lines of the text.
std::string FirstLines(std::string_view text, int lines);
std::string Fixture(const char* name);

}  // namespace zorlan::test
