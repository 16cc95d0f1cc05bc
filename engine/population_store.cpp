#include "engine/population_store.h"

namespace zorlan {

void AllocatePopulation(PopulationStore& s, int n) {
  for (auto& slot : s.genome) slot.assign(n + 1, Genome{});
  s.neighbourList.assign(n + 1, SlotRow{});
}

void AllocateLattice(PopulationStore& s, int ne) {
  for (auto& slot : s.entrepreneurFlag) slot.assign(ne + 1, 0);
  s.entrepreneurNeighbours.assign(ne + 1, SlotRow{});
}

void AllocateGenerationMemory(PopulationStore& s) {
  GenerationMemory& m = s.memory;
  m.players = s.playerCount;
  m.neighbours = s.settings.neighbourCount;
  m.pairLength = s.settings.pairMemoryLength;
  m.meetings = s.settings.meetingsPerGeneration;
  const size_t players = m.players + 1;
  const size_t records = players * (m.neighbours + 1);
  m.moveCounters.assign(players * (m.meetings + 2), 0);
  m.meetingTable.assign(records * 2, 0);
  m.meetingLog.assign(players * (m.meetings + 1) * 3, 0);
  m.pairCi.assign(records * (m.pairLength + 1), 0.0f);
  m.pairEi.assign(records * (m.pairLength + 1), 0.0f);
  m.historyCi.assign(players * (m.meetings + 1), 0.0f);
  m.historyEi.assign(players * (m.meetings + 1), 0.0f);
  m.scoreTable.assign(players * 2, 0.0f);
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
