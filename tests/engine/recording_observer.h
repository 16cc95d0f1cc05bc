/*
 * Appends a word to a list as callbacks arrive, so a test can compare a whole sequence of engine
 * events with a literal vector. The flag of a freeze and the meetings of the selected player go to
 * lists of their own, and entries pile up until the owner clears them.
 */
#pragma once
// A follower of the world that writes down the engine's events, in order.
#include <string>
#include <vector>

#include "engine/observers.h"

namespace zorlan {

class RecordingObserver : public SimulationObserver {
 public:
  std::vector<std::string> calls;
  std::vector<SelectedMeeting> meetings;
  std::vector<bool> frozen;  // meetingsChanged of each RunSettingsFrozen

  void SimulationOpened() override { calls.push_back("opened"); }
  void RunSettingsFrozen(bool meetingsChanged) override {
    frozen.push_back(meetingsChanged);
    calls.push_back("frozen");
  }
  void NeighboursChanged() override { calls.push_back("neighbours"); }
  void GenerationCounted() override { calls.push_back("counted"); }
  void SeedTaken() override { calls.push_back("seeded"); }
  void GenerationStarting() override { calls.push_back("starting"); }
  // Adds no word to calls, so a comparison of calls does not depend on how many meetings took
  // place.
  void SelectedPlayerMet(const SelectedMeeting& meeting) override { meetings.push_back(meeting); }
  void MutationLogCleared() override { calls.push_back("log cleared"); }
  void MutationLogCompleted() override { calls.push_back("log completed"); }
  void GenerationPlayed() override { calls.push_back("played"); }
  void GenerationTimed(double seconds) override {
    // A negative duration leaves no entry.
    if (seconds >= 0) calls.push_back("timed");
  }
  void WorldRefilled() override { calls.push_back("refilled"); }
  void ParametersCommitted() override { calls.push_back("parameters"); }
};

}  // namespace zorlan
