#include "engine/generation.h"
#include "engine/startup.h"
#include "strategies/fills.h"

namespace zorlan {

bool CreateWorld(PopulationStore& s, const EngineObservers& observers) {
  // EntrepreneurFlag is sized for the lattice last built (or loaded): a world of another size
  // would read past it, so such a world is not created.
  const int players = s.worldRows * s.worldColumns;
  if (players < 1 || players > kMaxPlayers || players != LatticePlayerCount(s)) return false;
  s.playerCount = static_cast<int16_t>(players);
  AllocatePopulation(s, players);
  ReseedFromClock(s.random);
  FillWorld(s, 1);
  OpenSimulation(s, observers);
  return true;
}

}  // namespace zorlan
