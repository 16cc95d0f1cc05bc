/*
 * Redraws a run's progress over itself on one terminal line, taking speed and time left from the
 * average since construction.
 */
#include "cli/progress_bar.h"

#include <string>

#include "engine/random.h"

namespace zorlan {

namespace {

constexpr int kWidth = 30;
constexpr double kRedrawSeconds = 0.1;

std::string Duration(double seconds) {
  // Rounds to the nearest second: 3725.6 becomes 3726, shown as 1:02:06.
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

}  // namespace

ProgressBar::ProgressBar(int total, bool shown, std::FILE* out, const char* unit)
    : total_(total), shown_(shown && total > 0), out_(out), unit_(unit), start_(ClockSeconds()) {}

void ProgressBar::Update(int done) {
  if (!shown_) return;
  const double now = ClockSeconds();
  // At most about ten drawings a second, but the last step is drawn regardless.
  if (done < total_ && now - lastDrawn_ < kRedrawSeconds) return;
  lastDrawn_ = now;
  const double elapsed = now - start_;
  const double rate = elapsed > 0 ? done / elapsed : 0;
  // Widened first, as done * kWidth could overflow an int.
  const int filled = static_cast<int>(static_cast<long long>(done) * kWidth / total_);
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
  const std::string left = rate > 0 ? Duration((total_ - done) / rate) : "--:--:--";
  std::fprintf(out_, "\r[%s] %d/%d %s  %.1f/s  %s left ", bar.c_str(), done, total_, unit_, rate, left.c_str());
  std::fflush(out_);
  drawn_ = true;
}

void ProgressBar::Finish() {
  // No newline when nothing was drawn.
  if (drawn_) std::fputc('\n', out_);
}

}  // namespace zorlan
