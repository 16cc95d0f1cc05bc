#pragma once
// The pay-off matrix, what is derived from it, and the simulation parameters.
#include <array>
#include <cstdint>
#include <string>

#include "engine/numeric_settings.h"

namespace zorlan {

// Entries per player (index 0 = player 1, 1 = player 2), own move first; move 1 = cooperate.
struct PayoffMatrix {
  std::array<float, 2> T{}, R{}, P{}, S{};
  bool operator==(const PayoffMatrix&) const = default;
};

// pay-off = Joint*u*v + Own*u + Other*v + Base, u own engine move, v the other's.
struct PayoffCoefficients {
  float joint = 0, own = 0, other = 0, base = 0;
  bool operator==(const PayoffCoefficients&) const = default;
};

struct GameAnalysis {
  std::array<float, 2> maxPayoff{}, minPayoff{};
  std::array<int16_t, 2> prosocialMove{};       // matrix move the engine calls move 1
  std::array<float, 2> equilibriumCoop{};       // 0..1, in engine coding
  std::array<PayoffCoefficients, 2> coefficients{};
  std::array<std::string, 4> moveLabels{};      // top row, bottom row, left column, right column
  bool operator==(const GameAnalysis&) const = default;
};

// Copies taken at the start of a run, for recomputations and explanations.
struct RunSnapshot {
  std::array<float, 2> equilibriumCoop{};
  std::array<int16_t, 2> prosocialMove{};
  std::array<PayoffCoefficients, 2> coefficients{};
  bool operator==(const RunSnapshot&) const = default;
};

struct SimulationParameters {
  float minSurviveGeneration = kMinSurviveGenerationSetting.startUp;  // Tsurv: generation score below it dies (unless replaced)
  float minReproduce = kMinReproduceSetting.startUp;  // Trepr: a model is copied only with a score at least this
  float minSurviveToday = kMinSurviveTodaySetting.startUp;      // a move paying strictly less ends the player's day
  float mutationFrequency = kMutationFrequencySetting.startUp;  // per-player chance of mutating each generation
  int16_t coopCheckPeriod = static_cast<int16_t>(kCheckPeriodSetting.startUp);  // cooperation is recorded every this many generations
  float noise = kNoiseSetting.startUp;  // K of the Fermi rule
  float selection = kSelectionSetting.startUp;  // w of the death–birth rule
  bool operator==(const SimulationParameters&) const = default;
};

}  // namespace zorlan
