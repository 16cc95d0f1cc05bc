#pragma once
// How a player's update decision is told: the captions, named once for the windows, the page
// and the module, and the values as text rounded to the decimals each view shows.
#include <array>
#include <optional>
#include <string>

#include "engine/population_store.h"

namespace zorlan {

inline constexpr const char* kUpdateOfCaption = "Update of";  // followed by the player
inline constexpr const char* kDrawnNeighbourCaption = "Neighbour drawn";
inline constexpr const char* kDrawnParentCaption = "Parent drawn";  // the neighbour a dying player's cell takes
inline constexpr const char* kUpdatePayoffsCaption = "Pay Offs";   // the player's " - " the neighbour's
inline constexpr const char* kUpdateProbabilityCaption = "Probability";
inline constexpr const char* kUpdateDrawCaption = "Draw";
inline constexpr const char* kUpdateCopiedCaption = "Copied";
inline constexpr const char* kCopiedText = "Yes";
inline constexpr const char* kKeptText = "No";
inline constexpr const char* kNoNeighbourText = "None";  // a player without candidates
inline constexpr const char* kNotUpdatedText = "Not updated in this generation";

// p's decision in the generation last played, when the store keeps one for p.
std::optional<UpdateDecision> KeptDecision(const PopulationStore& s, PlayerIndex p);

// The values of a decision as text, numbers rounded to `decimals`.
struct UpdateTexts {
  std::string rule;  // the rule's caption
  const char* neighbourCaption = kDrawnNeighbourCaption;
  std::string neighbour, payoffs, probability, draw, copied;
};
UpdateTexts UpdateTextsOf(const UpdateDecision& d, int decimals);
// The captions and values of a decision, one field each, in the order the views list them.
struct UpdateField {
  const char* caption;
  std::string value;
};
inline constexpr int kUpdateFieldCount = 5;
std::array<UpdateField, kUpdateFieldCount> UpdateFields(const UpdateTexts& t);
// The decision in one line, "Fermi: Neighbour drawn 17, Pay Offs 1.2 - 1.5, ...", or "Fermi: "
// and kNotUpdatedText for a player the generation did not update.
std::string UpdateSentence(const UpdateDecision& d, int decimals);

}  // namespace zorlan
