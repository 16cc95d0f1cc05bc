#pragma once
// The one store of everything the simulation works on. Plain data: it can be copied and
// compared whole. Per-player arrays hold index 0 (a scratch entry) and players 1..N; every
// index range named in a comment is inclusive.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/random.h"
#include "engine/world_limits.h"
#include "engine/run_seeds.h"
#include "games/game_types.h"
#include "strategies/genome.h"

namespace zorlan {

constexpr int kSlotCount = 24;          // neighbour slots 0..23; lists have a 25th entry (24)
constexpr uint8_t kAllIndices = 7;      // an IndexSelection of Ci, Ei and Si
constexpr int16_t kFirstSelectedPlayer = 5;  // the SelectedPlayer as the simulation opens
using SlotRow = std::array<int16_t, kSlotCount + 1>;

// Memory of the generation being played, allocated anew (all zero) at its start.
// N players, K = NeighbourCount, L = PairMemoryLength, M = MeetingsPerGeneration.
struct GenerationMemory {
  int players = 0;     // N
  int neighbours = 0;  // K
  int pairLength = 0;  // L
  int meetings = 0;    // M
  std::vector<uint8_t> moveCounters;  // [p 0..N][-1..M]: [-1] meetings so far, [0] moves played, [m] 1 + moves as player 1 among the first m
  std::vector<int16_t> meetingTable;  // [p][0..K][0..1]: [0] partner (+2048 if met before in iteration 0), [1] pair record index
  std::vector<int16_t> meetingLog;    // [p][0..M][2..4]: [2] role 0/1/2, [3] partner's move count after the move, [4] partner's meeting number
  std::vector<float> pairCi;          // [p][record 0..K][0..L]: [0] moves in the record, [n] running sum of the partner's Ci
  std::vector<float> pairEi;          // [p][record 0..K][0..L]: [0] stays 0, [n] running sum of the meeting's Ei
  std::vector<float> historyCi;       // [p][0..M]: running sum of the player's own Ci, [0] = 0
  std::vector<float> historyEi;       // [p][0..M]: running sum of Ei, [0] = 0
  std::vector<float> scoreTable;      // [p][0..1]: [0] total pay-off, [1] comparison score

  // MoveCounters, MeetingTable and MeetingLog are stored meeting by meeting as rows of all
  // players side by side (entry p of a row is player p's): an iteration sweeps over the players
  // at nearly the same meeting number.
  int RowLength() const { return players + 1; }  // consecutive rows of one array are this far apart
  uint8_t* MoveCounterRow(int m) { return &moveCounters[(m + 1) * (players + 1)]; }
  const uint8_t* MoveCounterRow(int m) const { return &moveCounters[(m + 1) * (players + 1)]; }
  int16_t* MeetingTableRow(int j, int k) { return &meetingTable[(k * (neighbours + 1) + j) * (players + 1)]; }
  const int16_t* MeetingTableRow(int j, int k) const { return &meetingTable[(k * (neighbours + 1) + j) * (players + 1)]; }
  int16_t* MeetingLogRow(int m, int k) { return &meetingLog[((k - 2) * (meetings + 1) + m) * (players + 1)]; }
  const int16_t* MeetingLogRow(int m, int k) const { return &meetingLog[((k - 2) * (meetings + 1) + m) * (players + 1)]; }
  uint8_t& MoveCounter(int p, int m) { return MoveCounterRow(m)[p]; }
  uint8_t MoveCounter(int p, int m) const { return MoveCounterRow(m)[p]; }
  int16_t& MeetingTable(int p, int j, int k) { return MeetingTableRow(j, k)[p]; }
  int16_t MeetingTable(int p, int j, int k) const { return MeetingTableRow(j, k)[p]; }
  int16_t& MeetingLog(int p, int m, int k) { return MeetingLogRow(m, k)[p]; }
  int16_t MeetingLog(int p, int m, int k) const { return MeetingLogRow(m, k)[p]; }
  float* PairCi(int p, int r) { return &pairCi[(p * (neighbours + 1) + r) * (pairLength + 1)]; }
  const float* PairCi(int p, int r) const { return &pairCi[(p * (neighbours + 1) + r) * (pairLength + 1)]; }
  float* PairEi(int p, int r) { return &pairEi[(p * (neighbours + 1) + r) * (pairLength + 1)]; }
  const float* PairEi(int p, int r) const { return &pairEi[(p * (neighbours + 1) + r) * (pairLength + 1)]; }
  float* HistoryCi(int p) { return &historyCi[p * (meetings + 1)]; }
  const float* HistoryCi(int p) const { return &historyCi[p * (meetings + 1)]; }
  float* HistoryEi(int p) { return &historyEi[p * (meetings + 1)]; }
  const float* HistoryEi(int p) const { return &historyEi[p * (meetings + 1)]; }
  float& Score(int p, int k) { return scoreTable[p * 2 + k]; }
  float Score(int p, int k) const { return scoreTable[p * 2 + k]; }
  bool operator==(const GenerationMemory&) const = default;
};

// The check marks of the simulation window's menus and its three index check boxes.
struct SimulationOptions {
  bool viewMutations = false;           // View > "Mutations"
  bool mutationsOn = false;             // "Mutations On"
  bool completeMutation = false;        // "Complete mutation (no gradual)"
  bool mutateFontColourAlways = false;  // "Mutate font color always"
  bool successiveMoves = false;         // "Sucesive moves" (frozen into SuccessiveMoves at a start)
  bool keepBackColour = false;          // "DON'T change back color WHEN only the font color mutates"
  bool copyLook = false;                // "Copy how the bug looks like"
  bool playOnly0or1 = false;            // "Play only 0 or 1" (not stored in the OptionsWord)
  std::array<bool, 3> ruleChecks{};     // "Maxi Max", "Replicator Dynamics", "Best Strategy"
  std::array<bool, 3> sumChecks{};      // "Total", "Total / moves actually played", "Total / number of neighbours"
  std::array<bool, 3> indexChecks{};    // "Ci Sen", "Ei Sen", "Si Sen"
  bool operator==(const SimulationOptions&) const = default;
};

struct Settings {
  uint8_t neighbourhoodInForce = 2;   // code the NeighbourLists were last built for; used by the run
  uint8_t neighbourhoodSelected = 2;  // code chosen in the dialog; bit 5 = "Search always same neighbours when copying"
  uint8_t neighbourCount = 24;        // K, neighbours met per iteration, as the dialog sets it
  uint8_t neighbourCountInForce = 0;  // K of the run, frozen at its start; 0 before the first start: NeighbourCount
  uint8_t repeatReserve = 1;          // "Repes" reserve, 1..NeighbourCount
  uint8_t pairMemoryLength = 0;       // L = Iterations * RepeatReserve, set at a start of a run
  uint8_t iterations = 4;             // 1..8, frozen at a start of a run
  uint8_t iterationsBar = 4;          // value of the iterations bar and box, 1..8
  int16_t meetingsPerGeneration = 0;  // M = Iterations * NeighbourCount, set at a start of a run
  uint8_t transitionRule = 2;         // 1 Maxi Max, 2 Replicator Dynamics, 3 Best Strategy
  uint8_t payoffSumMode = 2;          // 1 Total, 2 per move played, 3 per neighbour
  uint8_t indexSelection = kAllIndices;  // bit 0 Ci, bit 1 Ei, bit 2 Si
  uint8_t recordMode = 0;             // 0: memory keeps dispositions; 1: normalised pay-offs
  std::optional<uint8_t> proposedRecordMode;  // RecordMode the results grid's index header names, taken at a start; none until it is clicked
  bool successiveMoves = false;       // frozen from the option at a start of a run
  float optionsWord = 48770.4f;       // packed SimulationOptions + Iterations / 10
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
  std::vector<SlotRow> neighbours;   // [0..NE]: lattice neighbours in slots 0-3, 12-15; itself in 24
  bool fromLattice = false;          // built from the bars, not the empty lattice of a loaded world
  bool operator==(const Lattice&) const = default;
};

struct RunControl {
  std::vector<int16_t> modelChoice;  // [p 0..N]: p keep, q > 0 copy q's Previous, 0 dies, -1 frozen
  std::vector<uint8_t> outToday;     // [p 0..N]: nonzero = paid below MinSurviveToday, plays no more today
  int32_t generationCounter = 0;     // generations run; 0 at program start and after "New"
  uint8_t iteration = 0;             // 0..Iterations-1 during a generation
  int16_t selectedPlayer = kFirstSelectedPlayer;  // the player of the neighbourhood panel
  bool running = false;              // the generation timer is on
  bool simulationOpen = false;       // the simulation has been opened on this world
  int16_t loggedMutationCount = 0;   // mutations logged since the log was cleared, 0..50
  RunSeeds seeds;                    // the seeds of the run since the world was created, refilled or loaded
  bool operator==(const RunControl&) const = default;
};

struct CooperationStats {
  std::array<float, 2> sum{};      // [0] clients, [1] entrepreneurs: Ci summed over the generation's moves
  std::array<int32_t, 2> count{};  // moves of each group
  std::array<std::array<float, 101>, 2> history{};  // [group][sample 0..100], sample k = generation k*P
  bool operator==(const CooperationStats&) const = default;
};

struct PopulationStore {
  int16_t worldRows = 40;     // 5..50
  int16_t worldColumns = 25;  // 5..40
  int16_t playerCount = 0;    // N = rows * columns, fixed when the world is created
  int16_t nextWorldRows = 40;     // the main window's rows bar: size of the world "Start" creates
  int16_t nextWorldColumns = 25;  // the main window's columns bar

  std::array<std::vector<Genome>, 2> genome;             // [slot][p 0..N]; entry 0 Current = SelectedStrategy
  std::array<std::vector<uint8_t>, 2> entrepreneurFlag;  // [slot][p 0..NE]; 1 = Entrepreneur
  std::vector<SlotRow> entrepreneurNeighbours;           // [p 0..NE][0..24]: lattice neighbours in slots 0-3, 12-15; itself in 24
  std::vector<SlotRow> neighbourList;                    // [p 0..N][0..24]: neighbour in each slot; 24 stays 0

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
inline int LatticePlayerCount(const PopulationStore& s) {
  return s.entrepreneurFlag[Current].empty() ? -1 : static_cast<int>(s.entrepreneurFlag[Current].size()) - 1;
}

// Genome arrays (both slots) and NeighbourList for N players, all zero.
void AllocatePopulation(PopulationStore& s, int n);
// EntrepreneurFlag and EntrepreneurNeighbours for NE players, all zero.
void AllocateLattice(PopulationStore& s, int ne);
// The world's EntrepreneurFlag (Current) and EntrepreneurNeighbours from the lattice last built.
void InstallLattice(PopulationStore& s);
// The per-generation memory for the current N and the run's K, L and M, all zero. When the shape is
// unchanged only what the last generation wrote is cleared, found through the move counters
// and the pair records' move counts; whoever writes the memory keeps those counts true.
void AllocateGenerationMemory(PopulationStore& s);
// MoveCounters [0..N][-1..0] and ScoreTable only, as the simulation's opening and "New" leave them.
void AllocateIdleMemory(PopulationStore& s);
void SnapshotPlayer(PopulationStore& s, int p);
// p's Current genome from q's Previous genome; the BugColour only when withBugColour.
void CopyGenome(PopulationStore& s, int q, int p, bool withBugColour);
void MakeEmpty(PopulationStore& s, int p);

}  // namespace zorlan
