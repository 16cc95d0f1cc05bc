#pragma once
#include "engine/observers.h"
#include "engine/generation_profiles.h"
#include "engine/generation_schedule.h"
#include "engine/meeting.h"
#include "engine/population_store.h"

namespace zorlan {

void RunGeneration(PopulationStore& s, const EngineObservers& observers);
// What the iterations of one generation share. Genomes, entrepreneurs and neighbour lists stay
// the same until the generation ends (only OutToday changes), and every slot's neighbours are a
// permutation of the players, so each player has exactly K meetings per iteration: iteration t
// meets the pairs of the first one with the same pair records, t x K meetings further on.
// A meeting reads and writes only its two players' state, so only a player's own meetings
// depend on each other: the plan plays them in an order that keeps each player's own meetings
// in their visiting order, and every result is the same as in the visiting order itself.
struct GenerationPlan {
  std::vector<uint8_t> roles;              // [p]: kEntrepreneurRole, kInMeetingsRole
  GenerationProfiles profiles;             // of the players that can meet
  std::vector<FixedMeeting> fixed;         // [kind a][kind b]: a meeting of fixed decisions
  // Below the size shared among threads, the trades whose players both meet, located for the
  // generation's layout (see SmallWorld in generation.cpp).
  std::vector<LocatedTrade> located;
  // With several threads, how the first iteration's meetings are shared among them; kept while
  // the pairing is, for the trades it was made for.
  MeetingSchedule schedule;
  std::vector<TradeMeeting> trades;  // the trades the memory keeps as their slots, read back for the schedule
  uint64_t scheduledTrades = 0;  // GenerationMemory::tradesName of the trades scheduled
  int scheduledThreads = 0;
  int unplayed = 0;                        // their meetings not played so far (a player out today)
  bool allPairs = false;                   // "Every neighbour pair plays", as the generation started
  bool selfPlay = false;                   // "Players also play themselves", likewise
};
// Starts the plan of the next generation of s: its modes, roles and profiles.
void PlanGeneration(const PopulationStore& s, GenerationPlan& plan);
// Iteration t of the generation planned. Iteration 0 pairs everybody and lays the memory out
// for the moves the meetings that can play will make. With self-play, every player still
// playing then plays itself once.
void RunIteration(PopulationStore& s, int t, GenerationPlan& plan, const EngineObservers& observers);
void ApplyModels(PopulationStore& s, const EngineObservers& observers);
}  // namespace zorlan
