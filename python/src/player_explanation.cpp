#include "player_explanation.h"

#include <algorithm>

#include "engine/transition_rules.h"
#include "strategies/decision_formula.h"

namespace zorlan {

namespace {

// The candidates as the rule found them: it read each player's genome before any was copied,
// the one the generation left in the Previous slot.
CopyCandidates CandidatesAsFound(const PopulationStore& s, int p) {
  PopulationStore before = s;
  before.genome[Current] = s.genome[Previous];
  return FindCopyCandidates(before, p);
}

std::string FormulaOf(const PopulationStore& s, int player, const Decision& d, float si) {
  return DecisionFormula(s.genome[Previous][player], s.settings.indexSelection, d.ci, d.ei, si).value_or("");
}

}  // namespace

PlayerExplanation ExplainPlayer(const PopulationStore& s, const LastGeneration& last, int p) {
  PlayerExplanation e;
  e.player = p;
  e.generation = s.run.generationCounter;
  if (e.generation == 0 || s.memory.scoreTable.empty()) return e;  // no generation played yet
  e.score = s.memory.Score(p, 1);
  for (const ExplainedRow& row : ExplainMeetingOf(s, p, 0, 0).rows)
    e.meetings.push_back({row, FormulaOf(s, p, row.own, row.si), FormulaOf(s, row.partner, row.other, row.si)});
  const CopyCandidates candidates = CandidatesAsFound(s, p);
  for (int i = 0; i < candidates.count; ++i) {
    e.candidates.push_back(candidates.player[i]);
    e.candidateScores.push_back(s.memory.Score(candidates.player[i], 1));
  }
  e.model = s.run.modelChoice[p];
  e.mutations = static_cast<int>(std::count(last.Mutated().begin(), last.Mutated().end(), p));
  for (const LoggedMutation& m : last.Mutations())
    if (m.player == p) e.logged.push_back(m);
  e.update = KeptDecision(s, p);
  return e;
}

}  // namespace zorlan
