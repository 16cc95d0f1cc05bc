/*
 * Turns the observer's callbacks into lists that a test can compare after running the engine. Most
 * callbacks add a short word to one shared list, which keeps their order across kinds; meetings
 * and the freeze flag have lists of their own.
 */
#pragma once
// A window stand-in that writes down what the engine asks of it, in order.
#include <string>
#include <vector>

#include "engine/observers.h"

namespace zorlan {

class RecordingObserver : public SimulationObserver {
 public:
  std::vector<std::string> calls;
  std::vector<MeetingDisplay> meetings;
  std::vector<bool> frozen;  // meetingsChanged of each RunSettingsFrozen

  void RunSettingsFrozen(bool meetingsChanged) override {
    frozen.push_back(meetingsChanged);
    calls.push_back("frozen");
  }
  void GenerationCounted() override { calls.push_back("counted"); }
  void SeedTaken() override { calls.push_back("seeded"); }
  void ClearResults() override { calls.push_back("clear results"); }
  // Kept out of calls, so the order of the other callbacks can be compared without an entry per
  // meeting.
  void ShowMeeting(const MeetingDisplay& meeting) override { meetings.push_back(meeting); }
  void RefreshPanel() override { calls.push_back("panel"); }
  void ClearMutationLog() override { calls.push_back("clear mutations"); }
  void ShowMutations() override { calls.push_back("show mutations"); }
  void DrawBoard() override { calls.push_back("board"); }
  void GenerationTimed(double seconds) override {
    // The duration varies from run to run, so just the fact of a non-negative time is noted.
    if (seconds >= 0) calls.push_back("timed");
  }
  void WorldRefilled() override { calls.push_back("refilled"); }
  void ShowThresholds() override { calls.push_back("thresholds"); }
};

}  // namespace zorlan
