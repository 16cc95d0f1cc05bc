#pragma once
// How the engine reaches windows. Every hook does nothing unless a window attaches to it,
// so the engine runs the same headless.
#include <array>
#include <cstdint>

namespace zorlan {

struct PopulationStore;

// What a meeting of the SelectedPlayer offers the results grid: the row it belongs in and
// Si, own estimates of the partner's Ci and Ei, own Disp (or move), partner, partner's
// estimates and Disp (or move), seen from the SelectedPlayer.
struct MeetingDisplay {
  int row = 0;
  float si = 0, ownCi = 0, ownEi = 0, ownDisp = 0, ownMove = 0;
  int partner = 0;
  float partnerCi = 0, partnerEi = 0, partnerDisp = 0, partnerMove = 0;
};

class SimulationObserver {
 public:
  virtual ~SimulationObserver() = default;
  virtual void RunSettingsFrozen(bool meetingsChanged) { (void)meetingsChanged; }  // grids resized, headers reset
  // A generation is about to be played: nothing of it has happened yet, the store is as the
  // generation before and whatever was changed since left it.
  virtual void GenerationBeginning() {}
  virtual void GenerationCounted() {}   // show the GenerationCounter
  virtual void SeedTaken() {}           // a generation or "New" re-seeded: the run's seeds grew
  virtual void ClearResults() {}        // step 1 of a generation
  virtual void ShowMeeting(const MeetingDisplay& meeting) { (void)meeting; }
  virtual void RefreshPanel() {}        // the neighbour lists were re-drawn or rebuilt
  virtual void ClearMutationLog() {}
  virtual void ShowMutations() {}
  virtual void DrawBoard() {}
  virtual void GenerationPlayed() {}    // the generation ended: genomes, scores and memory are its own
  virtual void GenerationTimed(double seconds) { (void)seconds; }
  virtual void WorldRefilled() {}       // after "New": board, panel and results
  virtual void Mutated(int p) { (void)p; }  // Mutate ran on p (the runner counts them)
  virtual void ShowThresholds() {}      // the three threshold captions (ThresholdTexts)
};

class MutationLog {
 public:
  virtual ~MutationLog() = default;
  virtual void LogBefore(const PopulationStore& s, int p) { (void)s; (void)p; }
  // variable 0..24, or kCompleteMutation
  virtual void LogAfter(const PopulationStore& s, int p, int variable) { (void)s; (void)p; (void)variable; }
};

constexpr int kCompleteMutation = -1;

struct EngineObservers {
  SimulationObserver* simulation = nullptr;
  MutationLog* mutations = nullptr;
};

}  // namespace zorlan
