#pragma once
#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// What opening the simulation window does to the store.
void OpenSimulation(PopulationStore& s, const EngineObservers& observers = {});
// The freeze of the run settings at the start of a run.
void FreezeRunSettings(PopulationStore& s, const EngineObservers& observers = {});
// The start button's mouse-down: stops a run, or freezes and starts one (left) or runs one
// generation (other buttons).
void StartButton(PopulationStore& s, int button, const EngineObservers& observers = {});
void StopRun(PopulationStore& s);
// One generation on the timer: counter, memory, re-seed, RunGeneration, duration.
void TimerTick(PopulationStore& s, const EngineObservers& observers = {});
void RunGeneration(PopulationStore& s, const EngineObservers& observers = {});
void RunIteration(PopulationStore& s, int t, const EngineObservers& observers = {});
void ApplyModels(PopulationStore& s, const EngineObservers& observers = {});
// "New": mode 1 random genomes, 2 by the distribution shares.
void NewWorld(PopulationStore& s, int mode, const EngineObservers& observers = {});
// Default genome of the scratch entry 0 (the SelectedStrategy) as the simulation opens.
void SetScratchDefaults(PopulationStore& s);

}  // namespace zorlan
