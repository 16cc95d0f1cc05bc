#pragma once
// Steps done (generations, or a sweep's runs), steps per second and time left, redrawn on one
// terminal line.
#include <cstdio>

namespace zorlan {

class ProgressBar {
 public:
  // Draws only when `shown`, to `out`; `unit` names the steps.
  ProgressBar(int total, bool shown, std::FILE* out = stderr, const char* unit = "generations");
  void Update(int done);
  // Ends the line the bar was drawn on.
  void Finish();

 private:
  int total_;
  bool shown_;
  std::FILE* out_;
  const char* unit_;
  double start_;
  double lastDrawn_ = -1;
  bool drawn_ = false;
};

}  // namespace zorlan
