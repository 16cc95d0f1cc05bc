// File dialog filters written as "description|pattern" pairs become Qt's filter strings.
#include <gtest/gtest.h>

#include "ui/main/file_dialog.h"

namespace zorlan::ui {
namespace {

TEST(FileDialog, FiltersBecomeQtFilters) {
  // Each entry pairs a description with its pattern. Semicolons in a pattern become spaces inside
  // the parentheses, ";;" joins several pairs, and an empty filter must stay empty instead of
  // turning into an empty pair of parentheses.
  const std::pair<const char*, const char*> cases[] = {
      {"*.dpt|*.dpt", "*.dpt (*.dpt)"},
      {"*.est|*.est", "*.est (*.est)"},
      {"Worlds|*.dpt|Everything|*.*", "Worlds (*.dpt);;Everything (*.*)"},
      {"Pictures|*.png;*.jpg", "Pictures (*.png *.jpg)"},
      {"", ""},
  };
  for (const auto& [filter, qt] : cases) EXPECT_EQ(QtFilter(filter), qt) << filter;
}

TEST(FileDialog, WorldFilesAreDptFiles) {
  EXPECT_EQ(kWorldFiles.defaultSuffix, "dpt");
  EXPECT_EQ(QtFilter(kWorldFiles.filter), "*.dpt (*.dpt)");
}

}  // namespace
}  // namespace zorlan::ui
