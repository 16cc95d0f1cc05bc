/*
 * Checks that committing parameters stores them whether or not a world exists, while a follower is
 * notified only when playerCount is nonzero, and that thresholds are formatted as short decimals.
 * The observer counts calls, so a missing or surplus notification shows up as a number.
 */
#include "games/simulation_parameters.h"

#include <gtest/gtest.h>

namespace zorlan {
namespace {

struct CountingObserver : SimulationObserver {
  int shown = 0;
  void ParametersCommitted() override { ++shown; }
};

TEST(SimulationParameters, CommitStoresAllFiveAndTellsTheFollowersOnlyWithAWorld) {
  PopulationStore s;
  CountingObserver window;
  const EngineObservers observers{&window, nullptr};
  CommitParameters(s, 1.5f, 2.25f, -0.5f, 0.125f, 7, observers);
  EXPECT_EQ(s.parameters, (SimulationParameters{1.5f, 2.25f, -0.5f, 0.125f, 7}));
  EXPECT_EQ(window.shown, 0);

  // Until here playerCount was 0, so the first commit stored its values without calling the
  // window.
  s.playerCount = 81;
  CommitParameters(s, 0, 0, 0, 0.005f, 10, observers);
  EXPECT_EQ(s.parameters, (SimulationParameters{0, 0, 0, 0.005f, 10}));
  EXPECT_EQ(window.shown, 1);
  CommitParameters(s, 0, 0, 0, 0.005f, 10, kNoObservers);  // headless: nobody to tell
  EXPECT_EQ(window.shown, 1);
}

TEST(SimulationParameters, ThresholdTextsArePlainDecimals) {
  struct Case { SimulationParameters p; std::array<std::string, 3> texts; };
  // The smallest value must appear as 0.00001, not in exponent form.
  const Case cases[] = {
      {{0, 0, 0, 0.005f, 10}, {"survive: 0", "reproduce: 0", "surv. today: 0"}},
      {{1.5f, 0.1f, -0.25f, 0, 1}, {"survive: 1.5", "reproduce: 0.1", "surv. today: -0.25"}},
      {{0.00001f, 50, 12.34f, 0, 1}, {"survive: 0.00001", "reproduce: 50", "surv. today: 12.34"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ThresholdTexts(c.p), c.texts);
}

}  // namespace
}  // namespace zorlan
