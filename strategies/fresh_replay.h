#pragma once
// A generation of players updating one at a time keeps each player's fresh play but none of
// its pair records, nor its partners' moves with it: a meeting of it is told again by playing
// that play once more, from the genomes that played (Previous) and the generation's lists.
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

// p's meetings of its fresh play as the last generation found the world, in move order; the
// partners numbered as that play numbers them (2.. by their first meeting).
std::vector<SelectedMeeting> ReplayedFreshMeetings(const PopulationStore& s, int p);

}  // namespace zorlan
