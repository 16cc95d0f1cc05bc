#pragma once
// The run of a world as the simulation window and the runner drive it: opening the simulation,
// the start button, the timer, a generation played again and "New".
#include <cstdint>

#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

// How a start goes on once the run's settings are frozen.
enum class RunMode {
  OnTimer,        // the run goes on, one generation per timer tick
  OneGeneration,  // one generation is played and the run stays off
};

// What opening the simulation on the store's world does to the store.
void OpenSimulation(PopulationStore& s, const EngineObservers& observers);
// The freeze of the run settings at the start of a run.
void FreezeRunSettings(PopulationStore& s, const EngineObservers& observers);
// The start button: stops a run that is on; otherwise freezes the run's settings and goes on
// as `mode` says.
void ToggleRun(PopulationStore& s, RunMode mode, const EngineObservers& observers);
// The timer off, or on again without a new start (a pause and its resumption): the run goes on
// with the settings frozen at its start.
void StopRun(PopulationStore& s);
void ResumeRun(PopulationStore& s);
// One generation on the timer: counter, memory, re-seed, RunGeneration, duration.
void TimerTick(PopulationStore& s, const EngineObservers& observers);
// A generation played again from the start it had: the same steps as the timer's, started from
// the seed that generation took (its duration is not timed).
void ReplayGeneration(PopulationStore& s, uint32_t seed, const EngineObservers& observers);
// A run as the simulation window plays it, without the window: started on the timer,
// `generations` ticks, stopped.
void RunGenerations(PopulationStore& s, int generations, const EngineObservers& observers);
// "New": the count back to 0, the run off, FillWorld with `fillMode`, the memory idle.
void NewWorld(PopulationStore& s, int fillMode, const EngineObservers& observers);
// Default genome of the scratch entry 0 (the SelectedStrategy) as the simulation opens.
void SetScratchDefaults(PopulationStore& s);

}  // namespace zorlan
