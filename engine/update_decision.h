#pragma once
// What the update rule decided for each player in the generation last played, kept for the
// windows to explain: the neighbour drawn, both pay-offs, the chance of copying and the draw.
// Only the rules that draw a neighbour keep it (Fermi's imitation, and the parent a dying
// player's cell takes); under the others it stays empty and costs nothing. A generation played
// again from its start and seed fills it anew, so the history keeps none of it.
#include <cstdint>
#include <vector>

#include "engine/generation_memory.h"
#include "engine/simulation_options.h"

namespace zorlan {

struct UpdateDecision {
  PlayerIndex neighbour = 0;  // the candidate drawn (the parent of a dying player); 0 when there was none
  float own = 0;              // the player's pay-off as the rule weighed it
  float other = 0;            // the neighbour's pay-off as the rule weighed it; 0 when there was none
  float probability = 0;      // the chance of taking the neighbour's genome, 0..1
  float draw = 0;             // the uniform draw in [0, 1) that decided: Fermi copies when it is below `probability`
  TransitionRule rule{};      // the rule that decided
  uint8_t updates = 0;        // times the player was updated in the generation, at most 255; 0: never, and the rest says nothing
  bool copied = false;        // the player took the neighbour's genome (mutation comes after)
  bool operator==(const UpdateDecision&) const = default;
};

// Whether `rule` keeps the record.
bool RecordsDecisions(TransitionRule rule);
// The record as a generation's update under `rule` begins: every player of 1..N not updated yet
// when the rule keeps it, otherwise none.
void StartDecisions(std::vector<UpdateDecision>& decisions, int playerCount, TransitionRule rule);
// No record, its memory given back.
void DropDecisions(std::vector<UpdateDecision>& decisions);
// p's latest update: `d` with the updates counted on from p's record so far. Inline: one at a
// time every step records one, and the record is then written in place.
inline void RecordDecision(std::vector<UpdateDecision>& decisions, PlayerIndex p, UpdateDecision d) {
  UpdateDecision& kept = decisions[p];
  d.updates = static_cast<uint8_t>(kept.updates < 255 ? kept.updates + 1 : 255);
  kept = d;
}

}  // namespace zorlan
