#include "engine/run_control.h"
#include "engine/startup.h"
#include "strategies/fills.h"

namespace zorlan {

bool CreateWorld(PopulationStore& s, const EngineObservers& observers) {
  // The world takes its entrepreneurs from the lattice last built, so its size must be the
  // lattice's: a world of another size would read past the flags.
  const Lattice& l = s.lattice;
  if (l.flags.empty() || s.nextWorldRows != l.worldRows || s.nextWorldColumns != l.worldColumns)
    return false;
  const int players = l.worldRows * l.worldColumns;
  if (players < 1 || players > kLargeWorlds.MaxPlayers()) return false;
  s.worldRows = l.worldRows;
  s.worldColumns = l.worldColumns;
  s.playerCount = players;
  AllocatePopulation(s, players);
  InstallLattice(s);
  s.random.scheme = kNewRunSeedScheme;
  s.run.seeds = {s.run.generationCounter, ReseedFromClock(s.random), {}};
  FillWorld(s, 1);
  OpenSimulation(s, observers);
  return true;
}

bool CreateLatticeWorld(PopulationStore& s, const LatticeShape& shape, const EngineObservers& observers) {
  static_cast<LatticeShape&>(s.lattice) = shape;
  const WorldSize size = BuildEntrepreneurLattice(s);
  s.nextWorldRows = static_cast<int16_t>(size.rows);
  s.nextWorldColumns = static_cast<int16_t>(size.columns);
  return CreateWorld(s, observers);
}

bool CreatePlainWorld(PopulationStore& s, WorldSize size, const EngineObservers& observers) {
  if (!kLargeWorlds.HoldsWorld(size.rows, size.columns)) return false;
  BuildEmptyLattice(s, size);
  return CreateWorld(s, observers);
}

}  // namespace zorlan
