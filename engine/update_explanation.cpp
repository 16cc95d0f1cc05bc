/*
 * Turns a kept decision into display text: UpdateTextsOf formats the values, UpdateFields pairs
 * them with captions in a fixed order, and UpdateSentence joins the pairs into one line.
 */
#include "engine/update_explanation.h"

#include "engine/number_text.h"

namespace zorlan {

std::optional<UpdateDecision> KeptDecision(const PopulationStore& s, PlayerIndex p) {
  // Entry 0 belongs to no player, and under a rule that keeps no record the list is empty, so
  // every p gets nullopt.
  if (p < 1 || p >= static_cast<PlayerIndex>(s.run.decisions.size())) return std::nullopt;
  return s.run.decisions[p];
}

UpdateTexts UpdateTextsOf(const UpdateDecision& d, int decimals) {
  UpdateTexts t;
  t.rule = RowOf(d.rule).caption;
  if (d.rule == TransitionRule::kDeathBirth) t.neighbourCaption = kDrawnParentCaption;
  t.neighbour = d.neighbour > 0 ? std::to_string(d.neighbour) : kNoNeighbourText;
  t.payoffs = RoundedText(d.own, decimals) + " - " + RoundedText(d.other, decimals);
  t.probability = RoundedText(d.probability, decimals);
  t.draw = RoundedText(d.draw, decimals);
  t.copied = d.copied ? kCopiedText : kKeptText;
  return t;
}

std::array<UpdateField, kUpdateFieldCount> UpdateFields(const UpdateTexts& t) {
  return {{{t.neighbourCaption, t.neighbour},
           {kUpdatePayoffsCaption, t.payoffs},
           {kUpdateProbabilityCaption, t.probability},
           {kUpdateDrawCaption, t.draw},
           {kUpdateCopiedCaption, t.copied}}};
}

std::string UpdateSentence(const UpdateDecision& d, int decimals) {
  const UpdateTexts t = UpdateTextsOf(d, decimals);
  std::string out = t.rule + ": ";
  // Without an update the other fields hold only their defaults, which would read like a real
  // decision.
  if (d.updates == 0) return out + kNotUpdatedText;
  const char* separator = "";
  for (const UpdateField& field : UpdateFields(t)) {
    // The separator is empty before the first field, so the line neither starts nor ends with a
    // comma.
    out += separator + std::string(field.caption) + " " + field.value;
    separator = ", ";
  }
  return out;
}

}  // namespace zorlan
