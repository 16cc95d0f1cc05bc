#pragma once
// The one store of everything the simulation works on. Plain data: it can be copied and
// compared whole. Per-player arrays hold index 0 (a scratch entry) and players 1..N; every
// index range named in a comment is inclusive.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/generation_memory.h"
#include "engine/random.h"
#include "engine/world_limits.h"
#include "engine/run_seeds.h"
#include "engine/simulation_options.h"
#include "engine/update_decision.h"
#include "games/game_types.h"
#include "strategies/genome.h"

namespace zorlan {

constexpr uint8_t kAllIndices = 7;           // an IndexSelection of Ci, Ei and Si
constexpr PlayerIndex kFirstSelectedPlayer = 5;  // the SelectedPlayer as the simulation opens

struct Settings {
  uint8_t neighbourhoodInForce = 2;   // code the NeighbourLists were last built for; used by the run
  uint8_t neighbourhoodSelected = 2;  // code the next start builds lists for; bit 5 = "Search always same neighbours when copying"
  uint8_t neighbourCount = 24;        // K, neighbours met per iteration, for the next start
  uint8_t neighbourCountInForce = 0;  // K of the run, frozen at its start; 0 before the first start: NeighbourCount
  uint8_t repeatReserve = 1;          // "Repes" reserve, 1..NeighbourCount
  uint8_t pairMemoryLength = 0;       // L = Iterations * RepeatReserve, set at a start of a run
  uint8_t iterations = static_cast<uint8_t>(kIterationsSetting.startUp);     // frozen at a start of a run
  uint8_t nextIterations = static_cast<uint8_t>(kIterationsSetting.startUp);  // the iterations chosen for the next start
  int16_t meetingsPerGeneration = 0;  // M = Iterations * NeighbourCount, set at a start of a run
  TransitionRule transitionRule = kStartUpRule;
  PayoffSumMode payoffSumMode = kStartUpSumMode;
  uint8_t indexSelection = kAllIndices;  // bit 0 Ci, bit 1 Ei, bit 2 Si
  uint8_t recordMode = 0;             // 0: memory keeps dispositions; 1: normalised pay-offs
  std::optional<uint8_t> proposedRecordMode;  // RecordMode the results grid's index header names, taken at a start; none until it is clicked
  bool successiveMoves = false;       // frozen from the option at a start of a run
  float optionsWord = StartUpOptionsWord();  // packed SimulationOptions + Iterations / 10
  SimulationOptions options{};
  bool operator==(const Settings&) const = default;
};

// The counts and gaps of an entrepreneur lattice.
struct LatticeShape {
  int16_t columns = 3;  // EntrepreneurColumns, 3..19
  int16_t rows = 3;     // EntrepreneurRows, 3..24
  int16_t gapX = 2;     // 1..4 client columns left of each entrepreneur
  int16_t gapY = 2;     // 1..4 client rows above each entrepreneur
  bool operator==(const LatticeShape&) const = default;
};

// The lattice the main window's bars last built. "Start" gives it to the next world; the
// world keeps its own copy, so moving a lattice bar never changes a world that exists.
struct Lattice : LatticeShape {
  int16_t worldRows = 0;       // world size the built lattice implies; 0 = nothing built yet
  int16_t worldColumns = 0;
  std::vector<uint8_t> flags;        // [0..NE]: 1 = entrepreneur cell
  std::vector<SlotRow> neighbours;   // [0..NE]: lattice neighbours in slots 0-3, 12-15; itself in 24; empty
                                     // without entrepreneurs
  bool fromLattice = false;          // built from the bars, not the empty lattice of a loaded world
  bool operator==(const Lattice&) const = default;
};

struct RunControl {
  std::vector<PlayerIndex> modelChoice;  // [p 0..N]: p keep, q > 0 copy q's Previous, 0 dies, -1 frozen
  std::vector<uint8_t> outToday;     // [p 0..N]: nonzero = paid below MinSurviveToday, plays no more today
  int32_t generationCounter = 0;     // generations run; 0 at program start and after "New"
  uint8_t iteration = 0;             // 0..Iterations-1 during a generation
  PlayerIndex selectedPlayer = kFirstSelectedPlayer;  // the player of the neighbourhood panel
  bool running = false;              // the generation timer is on
  bool simulationOpen = false;       // the simulation has been opened on this world
  int16_t loggedMutationCount = 0;   // mutations logged since the log was cleared, 0..50
  RunSeeds seeds;                    // the seeds of the run since the world was created, refilled or loaded
  std::vector<UpdateDecision> decisions;  // [p 0..N] what the last generation's update decided; empty unless its rule keeps it
  bool operator==(const RunControl&) const = default;
};

struct CooperationStats {
  std::array<float, 2> sum{};      // [0] clients, [1] entrepreneurs: Ci summed over the generation's moves
  std::array<int32_t, 2> count{};  // moves of each group
  std::array<std::array<float, 101>, 2> samples{};  // CooperationHistory [group][0..100]: sample k = generation k*P
  bool operator==(const CooperationStats&) const = default;
};

struct PopulationStore {
  int16_t worldRows = 40;     // within the limits of the usual or the large worlds
  int16_t worldColumns = 25;
  PlayerIndex playerCount = 0;  // N = rows * columns, fixed when the world is created
  int16_t nextWorldRows = 40;     // the main window's rows bar: size of the world "Start" creates
  int16_t nextWorldColumns = 25;  // the main window's columns bar

  std::array<std::vector<Genome>, 2> genome;             // [slot][p 0..N]; entry 0 Current = SelectedStrategy
  std::array<std::vector<uint8_t>, 2> entrepreneurFlag;  // [slot][p 0..NE]; 1 = Entrepreneur
  std::vector<SlotRow> entrepreneurNeighbours;           // [p 0..NE][0..24]: lattice neighbours in slots 0-3, 12-15; itself in 24;
                                                         // empty without entrepreneurs (a player past its end has none)
  std::vector<SlotRow> neighbourList;                    // [p 0..N][0..24]: neighbour in each slot, 24 stays 0; empty: the
                                                         // torus's, worked out as read (NeighbourLists)

  GenerationMemory memory;
  RunControl run;
  Settings settings;
  Lattice lattice;
  std::optional<LatticeShape> worldLattice;  // the lattice the world's entrepreneurs come from, if any
  StrategyLibrary library;
  PayoffMatrix matrix;
  int16_t gameIndex = 1;
  GameAnalysis analysis;
  RunSnapshot snapshot;
  SimulationParameters parameters;
  CooperationStats cooperation;
  Random random;

  bool operator==(const PopulationStore&) const = default;
};

inline bool IsEntrepreneur(const PopulationStore& s, int slot, int p) {
  return p < static_cast<int>(s.entrepreneurFlag[slot].size()) && s.entrepreneurFlag[slot][p] == 1;
}
// Whether p's entrepreneur role counts for meeting and copying: with every neighbour pair
// playing, nobody's does (the flags still group the cooperation samples).
inline bool HasEntrepreneurRole(const PopulationStore& s, int slot, int p) {
  return !s.settings.options.allPairs && IsEntrepreneur(s, slot, p);
}
inline int LatticePlayerCount(const PopulationStore& s) {
  return s.entrepreneurFlag[Current].empty() ? -1 : static_cast<int>(s.entrepreneurFlag[Current].size()) - 1;
}

// Genome arrays (both slots) for N players, all zero, and the torus's neighbour lists.
void AllocatePopulation(PopulationStore& s, int n);
// EntrepreneurFlag and EntrepreneurNeighbours for NE players, all zero.
void AllocateLattice(PopulationStore& s, int ne);
// The world's EntrepreneurFlag (Current) and EntrepreneurNeighbours from the lattice last built.
void InstallLattice(PopulationStore& s);
// The per-generation memory for the current N and the run's K, L and M, all zero, with room for
// the worst case: every pair record L moves, every history M.
void AllocateGenerationMemory(PopulationStore& s);
// The per-generation memory as a generation starts it: for the current N and the run's K, L
// and M, nothing counted or written; the generation lays it out once its pairs are known.
void StartGenerationMemory(PopulationStore& s);
// MoveCounters [0..N][-1..0] and ScoreTable only, as the simulation's opening and "New" leave them.
void AllocateIdleMemory(PopulationStore& s);
void SnapshotPlayer(PopulationStore& s, int p);
// p's Current genome from q's genome in slot `from` (Previous, as a generation copies in
// lock-step); the BugColour only when withBugColour.
void CopyGenome(PopulationStore& s, int q, int p, bool withBugColour, int from = Previous);
// Whether p, copying a genome, takes its BugColour too: p's genome as it stood in `slot` was an
// empty cell's, or it copies the look ("Copy how the bug looks like" and its own CopyLook).
bool TakesBugColour(const PopulationStore& s, int p, int slot);
void MakeEmpty(PopulationStore& s, int p);

}  // namespace zorlan
