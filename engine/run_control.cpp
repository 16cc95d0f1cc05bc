// The run of a world: the simulation's opening, the start button, the timer and "New".
#include "engine/run_control.h"

#include <limits>
#include <optional>

#include "engine/generation.h"
#include "engine/option_changes.h"
#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "engine/options_word.h"
#include "engine/worker_pool.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"

namespace zorlan {
namespace {

constexpr int32_t kScratchNeighbourMask = 116777215;

void CountGeneration(PopulationStore& s, const EngineObservers& observers) {
  ++s.run.generationCounter;
  if (observers.simulation) observers.simulation->GenerationCounted();
}

void SeedTaken(const EngineObservers& observers) {
  if (observers.simulation) observers.simulation->SeedTaken();
}

// One generation from `seed`, or from the seed the generator takes for it when none is given.
void PlayGeneration(PopulationStore& s, std::optional<uint32_t> seed, const EngineObservers& observers) {
  const CallingThreadOnly small(s.playerCount < kPlayersSharedAmongThreads);
  // Counted before seeding, because a fixed seed is combined with the new number: the first
  // generation after NewWorld is seeded as generation 1.
  CountGeneration(s, observers);
  StartGenerationMemory(s);
  if (seed)
    Seed(s.random, *seed);
  else
    seed = ReseedForGeneration(s.random, s.run.generationCounter);
  // Recorded whether the seed was given or drawn, so while the generation plays the last entry is
  // its own.
  s.run.seeds.generations.push_back(*seed);
  SeedTaken(observers);
  RunGeneration(s, observers);
}

// One generation as the timer and the single step run it. The counter has 32 bits: at its
// largest value (a loaded world can stand there) the run ends rather than wrap round.
void StepGeneration(PopulationStore& s, const EngineObservers& observers) {
  if (s.run.generationCounter == std::numeric_limits<int32_t>::max()) {
    StopRun(s);
    return;
  }
  // Sent while the store still holds the state before the generation, with the counter not yet
  // raised.
  if (observers.simulation) observers.simulation->GenerationBeginning();
  PlayGeneration(s, std::nullopt, observers);
}

}  // namespace

void SetScratchDefaults(PopulationStore& s) {
  Genome& g = s.genome[Current][0];
  g.searchByte = kEmptyCellByte;
  for (ResponsePoints& points : g.ego) points = {0, 25, 25, 75, 75, 100};
  g.senValC = 1;
  g.senValA = g.senValP = 0;
  g.neighbourMask = kScratchNeighbourMask;
  for (auto& slot : s.genome) {
    slot[0].functionColour = {255, 255, 255};
    slot[0].bugColour = {1, 1, 1};
  }
}

void OpenSimulation(PopulationStore& s, const EngineObservers& observers) {
  AllocateIdleMemory(s);
  s.settings.meetingsPerGeneration = 0;
  // Zero makes the generation memory fall back to neighbourCount until FreezeRunSettings stores
  // the run's own count.
  s.settings.neighbourCountInForce = 0;
  s.run.modelChoice.assign(s.playerCount + 1, 0);
  s.run.outToday.assign(s.playerCount + 1, 0);
  DropDecisions(s.run.decisions);
  // Uses up the fraction of the stored word. A whole word decodes as 4 iterations, so
  // EncodeOptionsWord has to run before another decode if a different number is to survive.
  DecodeOptionsWord(s);
  StartUpOptionsIn(s, OptionHome::kSeedSection);  // a run's own, which only resuming it restores
  s.settings.indexSelection = kAllIndices;
  s.settings.proposedRecordMode.reset();
  BuildNeighbourLists(s);
  s.run.selectedPlayer = kFirstSelectedPlayer;
  s.run.running = false;
  SetScratchDefaults(s);
  s.run.simulationOpen = true;
  if (observers.simulation) observers.simulation->SimulationOpened();
}

void FreezeRunSettings(PopulationStore& s, const EngineObservers& observers) {
  Settings& settings = s.settings;
  settings.iterations = settings.nextIterations;
  const int meetings = settings.iterations * settings.neighbourCount;
  // Compared before the old value is replaced below. OpenSimulation leaves zero there, so the
  // first start after it reports a change for any nonzero product.
  const bool meetingsChanged = meetings != settings.meetingsPerGeneration;
  settings.neighbourCountInForce = settings.neighbourCount;
  // With 4 iterations, 24 neighbours and a reserve of 1, the pair memory is 4 long and a
  // generation has 96 meetings.
  settings.pairMemoryLength = static_cast<uint8_t>(settings.iterations * settings.repeatReserve);
  settings.meetingsPerGeneration = static_cast<int16_t>(meetings);
  // With the same-neighbours bit set the lists are rebuilt at each start, even for an unchanged
  // code; without it, only when the selected code differs from the one in force.
  if ((settings.neighbourhoodSelected & kSameNeighboursBit) || settings.neighbourhoodSelected != settings.neighbourhoodInForce) {
    settings.neighbourhoodInForce = settings.neighbourhoodSelected;
    BuildNeighbourLists(s);
    if (observers.simulation) observers.simulation->NeighboursChanged();
  }
  TakeRunSnapshot(s);
  settings.successiveMoves = settings.options.successiveMoves;
  const auto& checks = settings.options.indexChecks;
  // Packs the three checks into bits 0 to 2: the first and third checked give 5, all three give 7,
  // which is kAllIndices.
  settings.indexSelection = static_cast<uint8_t>(checks[0] + 2 * checks[1] + 4 * checks[2]);
  // The proposal is not cleared here, so later starts take it again until OpenSimulation resets
  // it.
  if (settings.proposedRecordMode) settings.recordMode = *settings.proposedRecordMode;
  if (observers.simulation) observers.simulation->RunSettingsFrozen(meetingsChanged);
}

void ToggleRun(PopulationStore& s, RunMode mode, const EngineObservers& observers) {
  if (s.run.running) {
    StopRun(s);
    return;
  }
  // A single step leaves the run off, so each further step comes through here again and picks up
  // the settings chosen since the last one.
  FreezeRunSettings(s, observers);
  if (mode == RunMode::OnTimer)
    ResumeRun(s);
  else
    StepGeneration(s, observers);
}

void StopRun(PopulationStore& s) { s.run.running = false; }
void ResumeRun(PopulationStore& s) { s.run.running = true; }

// The store must already hold the state the generation started from, as RebuildStart leaves it;
// the counter then rises to that generation's number. The given seed is used as it is, without
// consulting the fixed seed or the clock.
void ReplayGeneration(PopulationStore& s, uint32_t seed, const EngineObservers& observers) {
  PlayGeneration(s, seed, observers);
}

void TimerTick(PopulationStore& s, const EngineObservers& observers) {
  // This also turns the remaining ticks of RunGenerations into no-ops once StepGeneration has
  // stopped the run at the counter's limit.
  if (!s.run.running) return;  // the timer is disabled
  const double t0 = ClockSeconds();
  StepGeneration(s, observers);
  if (observers.simulation) observers.simulation->GenerationTimed(ClockSeconds() - t0);
}

// Call it with the run off: ToggleRun would stop a run that is on, and none of the ticks would
// then play a generation.
void RunGenerations(PopulationStore& s, int generations, const EngineObservers& observers) {
  ToggleRun(s, RunMode::OnTimer, observers);
  for (int g = 0; g < generations; ++g) TimerTick(s, observers);
  StopRun(s);
}

void NewWorld(PopulationStore& s, int fillMode, const EngineObservers& observers) {
  s.run.generationCounter = 0;
  if (observers.simulation) observers.simulation->GenerationCounted();
  StopRun(s);
  // A refill begins a run of its own, from its own seed, seeded as every new run is.
  s.random.scheme = kNewRunSeedScheme;
  // Re-seeded before FillWorld, so whatever the fill draws from this generator follows from the
  // recorded seed. The assignment also discards the generation seeds of the run before.
  s.run.seeds = {0, ReseedFromClock(s.random), {}};
  SeedTaken(observers);
  FillWorld(s, fillMode);
  AllocateIdleMemory(s);
  DropDecisions(s.run.decisions);
  if (observers.simulation) observers.simulation->WorldRefilled();
}

}  // namespace zorlan
