#include "engine/population_store.h"

#include <algorithm>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zorlan {

void AllocatePopulation(PopulationStore& s, int n) {
  for (auto& slot : s.genome) slot.assign(n + 1, Genome{});
  s.neighbourList.assign(n + 1, SlotRow{});
}

void AllocateLattice(PopulationStore& s, int ne) {
  for (auto& slot : s.entrepreneurFlag) slot.assign(ne + 1, 0);
  s.entrepreneurNeighbours.assign(ne + 1, SlotRow{});
}

namespace {

bool SameShape(const GenerationMemory& m, int players, int neighbours, int pairLength, int meetings) {
  const size_t records = static_cast<size_t>(players + 1) * (neighbours + 1);
  return m.players == players && m.neighbours == neighbours && m.pairLength == pairLength && m.meetings == meetings &&
         m.pairCi.size() == records * (pairLength + 1) && m.pairEi.size() == m.pairCi.size() &&
         m.historyCi.size() == static_cast<size_t>(players + 1) * (meetings + 1) && m.historyEi.size() == m.historyCi.size() &&
         m.moveCounters.size() == static_cast<size_t>(players + 1) * (meetings + 2);
}

// Zeroes what a generation wrote into the large arrays. Pair records hold their move count in
// Ci entry [0] and the histories are written up to the player's moves, so those counts bound
// every nonzero entry; the counters themselves are cleared last.
void ClearWrittenMemory(GenerationMemory& m) {
  for (int p = 0; p <= m.players; ++p) {
    const int moves = m.MoveCounter(p, 0);
    if (moves == 0) continue;
    std::fill_n(m.HistoryCi(p), moves + 1, 0.0f);
    std::fill_n(m.HistoryEi(p), moves + 1, 0.0f);
    for (int r = 0; r <= m.neighbours; ++r) {
      float* ci = m.PairCi(p, r);
      const int count = std::min(static_cast<int>(ci[0]), m.pairLength);
      if (count == 0) continue;  // a record nobody met keeps its zeros
      std::fill_n(ci, count + 1, 0.0f);
      std::fill_n(m.PairEi(p, r), count + 1, 0.0f);
    }
  }
  std::fill(m.moveCounters.begin(), m.moveCounters.end(), 0);
  std::fill(m.meetingTable.begin(), m.meetingTable.end(), 0);
  std::fill(m.meetingLog.begin(), m.meetingLog.end(), 0);
  std::fill(m.scoreTable.begin(), m.scoreTable.end(), 0.0f);
}

// The pair records reach 77 MB and each meeting touches a few scattered entries: large pages
// spare the address translations. Asked for before the zeros are written, so that the first
// touch already gets them.
void ZeroedWithLargePages(std::vector<float>& v, size_t n) {
  std::vector<float>().swap(v);
  v.reserve(n);
#ifdef __linux__
  constexpr uintptr_t kLargePage = 2 << 20;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(v.data()) + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(v.data() + n)) & ~(kLargePage - 1);
  if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
  v.assign(n, 0.0f);
}

}  // namespace

void InstallLattice(PopulationStore& s) {
  const Lattice& l = s.lattice;
  s.entrepreneurFlag[Current] = l.flags;
  s.entrepreneurFlag[Previous].assign(l.flags.size(), 0);
  s.entrepreneurNeighbours = l.neighbours;
  s.worldLattice.reset();
  if (l.fromLattice) s.worldLattice = static_cast<const LatticeShape&>(l);
}

void AllocateGenerationMemory(PopulationStore& s) {
  GenerationMemory& m = s.memory;
  // K as the run froze it: the dialog may change NeighbourCount while a run is on, and the run
  // keeps playing the slots of the code it started with.
  const Settings& run = s.settings;
  const int neighbours = run.neighbourCountInForce != 0 ? run.neighbourCountInForce : run.neighbourCount;
  const int players = s.playerCount;
  const int pairLength = s.settings.pairMemoryLength, meetings = s.settings.meetingsPerGeneration;
  if (SameShape(m, players, neighbours, pairLength, meetings)) {
    ClearWrittenMemory(m);
    return;
  }
  m.players = players;
  m.neighbours = neighbours;
  m.pairLength = pairLength;
  m.meetings = meetings;
  const size_t rows = players + 1;
  const size_t records = rows * (neighbours + 1);
  m.moveCounters.assign(rows * (meetings + 2), 0);
  m.meetingTable.assign(records * 2, 0);
  m.meetingLog.assign(rows * (meetings + 1) * 3, 0);
  ZeroedWithLargePages(m.pairCi, records * (pairLength + 1));
  ZeroedWithLargePages(m.pairEi, records * (pairLength + 1));
  m.historyCi.assign(rows * (meetings + 1), 0.0f);
  m.historyEi.assign(rows * (meetings + 1), 0.0f);
  m.scoreTable.assign(rows * 2, 0.0f);
}

void AllocateIdleMemory(PopulationStore& s) {
  GenerationMemory& m = s.memory;
  m = GenerationMemory{};
  m.players = s.playerCount;
  m.moveCounters.assign((m.players + 1) * 2, 0);
  m.scoreTable.assign((m.players + 1) * 2, 0.0f);
}

void SnapshotPlayer(PopulationStore& s, int p) {
  s.genome[Previous][p] = s.genome[Current][p];
  if (p < static_cast<int>(s.entrepreneurFlag[Current].size()))
    s.entrepreneurFlag[Previous][p] = s.entrepreneurFlag[Current][p];
}

void CopyGenome(PopulationStore& s, int q, int p, bool withBugColour) {
  const auto keptBug = s.genome[Current][p].bugColour;
  s.genome[Current][p] = s.genome[Previous][q];
  if (!withBugColour) s.genome[Current][p].bugColour = keptBug;
}

void MakeEmpty(PopulationStore& s, int p) {
  Genome& g = s.genome[Current][p];
  g.searchByte = kEmptyCellByte;
  g.senValC = g.senValA = g.senValP = 0;
  g.functionColour = {255, 255, 255};
  g.bugColour = {1, 1, 1};
}

}  // namespace zorlan
