#pragma once
// The decision profiles of a generation's players. A profile depends only on the genome fields a
// decision reads, and most players share their strategy with many others, so a profile is
// worked out once for each set of those fields met, and players point to it.
#include <cstdint>
#include <vector>

#include "strategies/decision_profile.h"

namespace zorlan {

struct GenerationProfiles {
  std::vector<uint32_t> of;               // [p 0..N]: p's profile in `profiles`; read only for players who meet
  std::vector<DecisionProfile> profiles;  // no two worked out from the same fields in one block of players
  std::vector<std::vector<DecisionProfile>> blocks;  // each block's own, before they are joined
  // Profiles whose decisions read nothing of the memory (both response functions flat), by the
  // two values they give: fixedOf[i] is profile i's kind, 1..kinds.size(), or 0.
  std::vector<uint8_t> fixedOf;
  std::vector<uint32_t> kinds;  // a profile of each kind
  const DecisionProfile& Of(int p) const { return profiles[of[p]]; }
};

// The profiles of players 1..N of `genomes` whose roles (GenerationPlan::roles) have them meet.
void WorkOutProfiles(const std::vector<Genome>& genomes, const std::vector<uint8_t>& roles, GenerationProfiles& out);

}  // namespace zorlan
