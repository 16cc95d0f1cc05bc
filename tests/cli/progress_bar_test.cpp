/*
 * Draws a ProgressBar into a temporary file and checks the text read back: the last drawing has a
 * full bar, and a bar that is not shown or has a total of 0 writes nothing.
 */
#include "cli/progress_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace zorlan {
namespace {

std::string Drawn(bool shown, int total, int updates, const char* unit = "generations") {
  std::FILE* out = std::tmpfile();
  ProgressBar bar(total, shown, out, unit);
  for (int done = 1; done <= updates; ++done) bar.Update(done);
  bar.Finish();
  std::rewind(out);
  std::string text;
  // An int keeps EOF apart from the byte 0xFF.
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  return text;
}

TEST(ProgressBar, DrawsTheLastGenerationAndEndsItsLine) {
  const std::string text = Drawn(true, 4, 4);
  // Redraws begin with '\r', so the last one starts at the last '\r'.
  const std::string last = text.substr(text.rfind('\r'));
  EXPECT_EQ(last.rfind("\r[##############################] 4/4 generations  ", 0), 0u) << last;
  EXPECT_NE(last.find("/s  0:00:00 left"), std::string::npos) << last;
  EXPECT_EQ(text.back(), '\n');
  const std::string runs = Drawn(true, 3, 3, "runs");
  EXPECT_NE(runs.find("\r[##############################] 3/3 runs  "), std::string::npos) << runs;
}

TEST(ProgressBar, DrawsNothingWhenNotShownOrWithoutGenerations) {
  EXPECT_EQ(Drawn(false, 4, 4), "");
  EXPECT_EQ(Drawn(true, 0, 0), "");
}

}  // namespace
}  // namespace zorlan
