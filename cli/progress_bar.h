#pragma once
// Generations done, generations per second and time left, redrawn on one terminal line.
#include <cstdio>

namespace zorlan {

class ProgressBar {
 public:
  // Draws only when `shown`, to `out`.
  ProgressBar(int total, bool shown, std::FILE* out = stderr);
  void Update(int done);
  // Ends the line the bar was drawn on.
  void Finish();

 private:
  int total_;
  bool shown_;
  std::FILE* out_;
  double start_;
  double lastDrawn_ = -1;
  bool drawn_ = false;
};

}  // namespace zorlan
