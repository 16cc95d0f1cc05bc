#pragma once
#include "engine/observers.h"
#include "engine/meeting.h"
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
void RunGeneration(PopulationStore& s, const EngineObservers& observers);
// What the iterations of one generation share. Genomes, entrepreneurs and neighbour lists stay
// the same until the generation ends (only OutToday changes), and every slot's neighbours are a
// permutation of the players, so each player has exactly K meetings per iteration: iteration t
// meets the pairs of the first one with the same pair records, t x K meetings further on.
// A meeting reads and writes only its two players' state, so only a player's own meetings
// depend on each other: the plan plays them in an order that keeps each player's own meetings
// in their visiting order, and every result is the same as in the visiting order itself.
struct GenerationPlan {
  std::vector<uint8_t> roles;              // [p]: entrepreneur bit, below-24 bit
  std::vector<DecisionProfile> profiles;   // [p]: worked out for the players that can meet
  std::vector<MeetingPair> firstMeetings;  // the pairs of iteration 0 that can play, numbered as
                                           // there, in the order they are played
  // With several threads, the pairs in rounds: a pair's round is one after the later of its
  // players' rounds before it, so the pairs of one round have no player in common and each
  // player's pairs come in their order. Round r is order[roundStart[r] .. roundStart[r + 1]).
  std::vector<int32_t> order, roundStart;
  int unplayed = 0;                        // their meetings not played so far (a player out today)
  bool allPairs = false;                   // "Every neighbour pair plays", as the generation started
  bool selfPlay = false;                   // "Players also play themselves", likewise
};
// Starts the plan of the next generation of s: its modes, roles and profiles (those of players
// who meet nobody are left as they were), no pairs yet.
void PlanGeneration(const PopulationStore& s, GenerationPlan& plan);
// Iteration t of the generation planned. Iteration 0 pairs everybody, fills the plan's
// firstMeetings and lays the memory out for the moves they will make. With self-play, every
// player still playing then plays itself once.
void RunIteration(PopulationStore& s, int t, GenerationPlan& plan, const EngineObservers& observers);
void ApplyModels(PopulationStore& s, const EngineObservers& observers);
// "New": the count back to 0, the run off, FillWorld with `fillMode`, the memory idle.
void NewWorld(PopulationStore& s, int fillMode, const EngineObservers& observers);
// Default genome of the scratch entry 0 (the SelectedStrategy) as the simulation opens.
void SetScratchDefaults(PopulationStore& s);

}  // namespace zorlan
