/*
 * Sizes and resets the store's arrays and does small edits on single genomes. Genomes and
 * entrepreneur flags exist in two slots: SnapshotPlayer carries a player from Current to Previous,
 * and CopyGenome by default reads Previous, so a model already overwritten in Current is still
 * copied as it was. The generation memory is sized from the player count and the run's settings.
 */
#include "engine/population_store.h"


namespace zorlan {

void AllocatePopulation(PopulationStore& s, int n) {
  for (auto& slot : s.genome) slot.assign(n + 1, Genome{});
  s.neighbourList = std::vector<SlotRow>();  // none kept: the torus's
}

void AllocateLattice(PopulationStore& s, int ne) {
  for (auto& slot : s.entrepreneurFlag) slot.assign(ne + 1, 0);
  s.entrepreneurNeighbours.assign(ne + 1, SlotRow{});
}

void InstallLattice(PopulationStore& s) {
  const Lattice& l = s.lattice;
  s.entrepreneurFlag[Current] = l.flags;
  // Previous gets the same length with no flag set, so it can be indexed like Current before the
  // first snapshot.
  s.entrepreneurFlag[Previous].assign(l.flags.size(), 0);
  s.entrepreneurNeighbours = l.neighbours;
  s.worldLattice.reset();
  if (l.fromLattice) s.worldLattice = static_cast<const LatticeShape&>(l);
}

namespace {

// K as the run froze it: the dialog may change NeighbourCount while a run is on, and the run
// keeps playing the slots of the code it started with.
void ResetForTheRun(PopulationStore& s) {
  const Settings& run = s.settings;
  const int neighbours = run.neighbourCountInForce != 0 ? run.neighbourCountInForce : run.neighbourCount;
  ResetGenerationMemory(s.memory, s.playerCount, neighbours, run.pairMemoryLength, run.meetingsPerGeneration);
}

}  // namespace

void AllocateGenerationMemory(PopulationStore& s) {
  s.memory = GenerationMemory{};
  ResetForTheRun(s);
  // The room is worked out from the memory as the reset leaves it, so the reset has to come first.
  LayOutGenerationMemory(s.memory, WorstCaseRoom(s.memory));
}

void StartGenerationMemory(PopulationStore& s) { ResetForTheRun(s); }

void AllocateIdleMemory(PopulationStore& s) {
  s.memory = GenerationMemory{};
  ResetGenerationMemory(s.memory, s.playerCount, 0, 0, 0);
}

void SnapshotPlayer(PopulationStore& s, int p) {
  s.genome[Previous][p] = s.genome[Current][p];
  if (p < static_cast<int>(s.entrepreneurFlag[Current].size()))
    s.entrepreneurFlag[Previous][p] = s.entrepreneurFlag[Current][p];
}

void CopyGenome(PopulationStore& s, int q, int p, bool withBugColour, int from) {
  // The assignment below replaces the whole genome, so p's own colour is saved beforehand.
  const auto keptBug = s.genome[Current][p].bugColour;
  s.genome[Current][p] = s.genome[from][q];
  if (!withBugColour) s.genome[Current][p].bugColour = keptBug;
}

bool TakesBugColour(const PopulationStore& s, int p, int slot) {
  const Genome& before = s.genome[slot][p];
  return before.searchByte == kEmptyCellByte || (s.settings.options.copyLook && (before.uncerCopy & kCopyLookBit));
}

// Changes Current alone: the former genome stays in Previous until SnapshotPlayer runs, and genome
// fields not set here keep their values.
void MakeEmpty(PopulationStore& s, int p) {
  Genome& g = s.genome[Current][p];
  g.searchByte = kEmptyCellByte;
  g.senValC = g.senValA = g.senValP = 0;
  g.functionColour = {255, 255, 255};
  g.bugColour = {1, 1, 1};
}

}  // namespace zorlan
