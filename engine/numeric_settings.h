#pragma once
// The numbers a user sets for a run, each named once with the values it may take and its
// start-up value. The pay-offs window's boxes and bars, the simulation window's iterations bar,
// the runner's checks and help, and the start-up read these rows, so that the window and the
// runner refuse the same values. A world file may hold wider values (worlds written before
// these ranges, or by hand); its reader takes them as they are, within the file's own limits
// (kCheckPeriodInFiles for the period), and the window's bars then stand at their nearest end.
#include <limits>
#include <string>

#include "engine/world_limits.h"

namespace zorlan {

struct NumberRange {
  float lowest;   // inclusive
  float highest;  // inclusive
  constexpr bool Holds(float value) const { return value >= lowest && value <= highest; }
  constexpr bool operator==(const NumberRange&) const = default;
};
// Every positive finite value: what RangeText writes "above 0".
inline constexpr NumberRange kPositiveRange{std::numeric_limits<float>::min(), std::numeric_limits<float>::max()};
// A chance or a disposition: the mutation frequency, the pair test's dispositions, a fairness,
// the chance that painting a cell takes it.
inline constexpr NumberRange kFractionRange{0, 1};

struct NumberSetting {
  const char* name;     // the model's name for it, as files and messages write it
  const char* caption;  // as the window labels it; empty when a sentence holds it
  NumberRange range;
  float startUp;  // in a new program; the pay-offs start as the start-up game has them
  float step;     // the smallest change the window's bar makes
  bool whole;     // takes whole numbers only
};

inline constexpr NumberSetting kIterationsSetting{
    "Iterations", "", {kIterationLimits.min, kIterationLimits.max}, 4, 1, true};
// The three thresholds share their range, as the runner's --thresholds takes them.
inline constexpr NumberRange kThresholdRange{0, 50};
inline constexpr NumberSetting kMinSurviveGenerationSetting{
    "MinSurviveGeneration", "Min. to survive after a generation", kThresholdRange, 0, 0.01f, false};
inline constexpr NumberSetting kMinReproduceSetting{
    "MinReproduce", "Min. to reproduce after a generation", kThresholdRange, 0, 0.01f, false};
inline constexpr NumberSetting kMinSurviveTodaySetting{
    "MinSurviveToday", "Min. to surive \"today\" (after a move)", kThresholdRange, 0, 0.01f, false};
inline constexpr NumberSetting kMutationFrequencySetting{
    "MutationFrequency", " Frecuencia de mutaciones ", kFractionRange, 0.005f, 0.001f, false};
inline constexpr NumberSetting kCheckPeriodSetting{"CoopCheckPeriod", "", {1, 100}, 10, 1, true};
// The noise K of the Fermi rule: any positive finite value (K > 0), 0.1 in the classic
// experiments.
inline constexpr NumberSetting kNoiseSetting{
    "Noise", "Fermi noise K", kPositiveRange, 0.1f, 0.01f, false};
// The selection strength w of the death–birth rule, whose fitness is 1 − w + w·P: up to 1 no
// pay-off of 0 or more gives a negative fitness. 0 is neutral drift; 1, the start-up, weighs
// the candidates by their pay-offs alone.
inline constexpr NumberSetting kSelectionSetting{
    "Selection", "Death–birth selection w", kFractionRange, 1, 0.01f, false};
// Each of the eight entries of the pay-off matrix: any value a world file holds. The pay-offs
// window's bars offer kOfferedPayoffRange of them, and the window takes no typed value beyond
// its bar.
inline constexpr NumberSetting kPayoffSetting{"pay-off", "", {-1e9f, 1e9f}, 0, 0.01f, false};
inline constexpr NumberRange kOfferedPayoffRange{0, 10};

// Every row, for the front ends that list them.
inline constexpr const NumberSetting* kNumberSettings[] = {
    &kIterationsSetting,      &kMinSurviveGenerationSetting, &kMinReproduceSetting, &kMinSurviveTodaySetting,
    &kMutationFrequencySetting, &kCheckPeriodSetting,        &kPayoffSetting,       &kNoiseSetting,
    &kSelectionSetting,
};

// The periods a world file's run position may hold: every period earlier runners allowed.
inline constexpr NumberRange kCheckPeriodInFiles{1, 32767};

// "0..50", "0..0.5", "1..100", "above 0": a range as help texts and refusals write it.
std::string RangeText(NumberRange range);
// Whether `value` is one `setting` takes: in its range and, for a whole one, whole.
bool Takes(const NumberSetting& setting, float value);

}  // namespace zorlan
