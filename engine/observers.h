#pragma once
// What the engine tells whoever follows a world: the model's events, as they happen. Every
// operation that makes events takes the observers as a required argument, so that a caller
// says whom it tells; headless callers (the runner, the tests) pass kNoObservers. Every event
// does nothing unless overridden, so a follower takes only the events it needs.
#include <array>
#include <cstdint>

namespace zorlan {

struct PopulationStore;

// A meeting the SelectedPlayer played, seen from it: its move number this generation, Si, its
// estimates of the partner's Ci and Ei and its Disp (or move), the partner, and the partner's
// estimates and Disp (or move).
struct SelectedMeeting {
  int move = 0;  // 1 for the SelectedPlayer's first move of the generation
  float si = 0, ownCi = 0, ownEi = 0, ownDisp = 0, ownMove = 0;
  int partner = 0;
  float partnerCi = 0, partnerEi = 0, partnerDisp = 0, partnerMove = 0;
};

class SimulationObserver {
 public:
  virtual ~SimulationObserver() = default;
  // The simulation opened on a world (created or loaded): settings decoded, lists built.
  virtual void SimulationOpened() {}
  // A start froze the run's settings; meetingsChanged when M differs from the last run's.
  virtual void RunSettingsFrozen(bool meetingsChanged) { (void)meetingsChanged; }
  // The neighbour lists were rebuilt, or their random slots drawn anew.
  virtual void NeighboursChanged() {}
  // A generation is about to be played: nothing of it has happened yet, the store is as the
  // generation before and whatever was changed since left it.
  virtual void GenerationBeginning() {}
  // The GenerationCounter changed: a generation begins, or "New" set it back to 0.
  virtual void GenerationCounted() {}
  // A generation or "New" re-seeded the generator: the run's seeds grew.
  virtual void SeedTaken() {}
  // A generation's memory is fresh and its meetings are about to be played.
  virtual void GenerationStarting() {}
  virtual void SelectedPlayerMet(const SelectedMeeting& meeting) { (void)meeting; }
  // The log of the mutations is about to take this generation's (View > "Mutations" is on).
  virtual void MutationLogCleared() {}
  virtual void PlayerMutated(int p) { (void)p; }
  // Every mutation of the generation is in the log (View > "Mutations" is on).
  virtual void MutationLogCompleted() {}
  // The generation ended: genomes, scores and memory are the ones it left.
  virtual void GenerationPlayed() {}
  virtual void GenerationTimed(double seconds) { (void)seconds; }
  // "New" refilled the world.
  virtual void WorldRefilled() {}
  // The thresholds and the mutation frequency were committed while a world exists.
  virtual void ParametersCommitted() {}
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

// For callers that follow no world.
inline constexpr EngineObservers kNoObservers{};

}  // namespace zorlan
