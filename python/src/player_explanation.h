#pragma once
// What the player views show of one player's last generation, as plain data: its meetings,
// the candidates it looked at when copying and the model it took, and its mutations.
#include <optional>
#include <string>
#include <vector>

#include "engine/population_store.h"
#include "engine/update_explanation.h"
#include "last_generation.h"
#include "strategies/meeting_explanation.h"

namespace zorlan {

struct ExplainedMeeting {
  ExplainedRow row;                         // as the interaction details window lists it
  std::string ownFormula, partnerFormula;   // each side's decision input, written out
};

struct PlayerExplanation {
  int player = 0;
  int32_t generation = 0;
  float score = 0;                          // the comparison score the rule read
  std::vector<ExplainedMeeting> meetings;   // its played meetings of the last generation, in order
  std::vector<int> candidates;              // the players it looked at when copying, in the rule's order
  std::vector<float> candidateScores;
  int model = 0;                            // ModelChoice: itself kept, another copied, 0 died, -1 frozen
  int mutations = 0;                        // the times it mutated
  std::vector<LoggedMutation> logged;       // those logged (View > "Mutations" on)
  std::optional<UpdateDecision> update;     // how it updated, under a rule that keeps the record
};

// Player p (1..N) of the store as its last generation left it; `last` is that generation's.
PlayerExplanation ExplainPlayer(const PopulationStore& s, const LastGeneration& last, int p);

}  // namespace zorlan
