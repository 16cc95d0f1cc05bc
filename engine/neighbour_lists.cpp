/*
 * Switches a store between holding explicit neighbour rows and holding none, when neighbours are
 * worked out from the torus as they are read.
 */
#include "engine/neighbour_lists.h"

#include <vector>

#include "engine/neighbourhoods.h"

namespace zorlan {

SlotRow NeighbourLists::Row(int p) const {
  SlotRow row;
  for (int k = 0; k <= kSlotCount; ++k) row[k] = (*this)(p, k);
  return row;
}

void BuildNeighbourLists(PopulationStore& s) {
  // Swapping with a temporary releases the old rows' memory, and the emptied list makes
  // KeepNeighbourLists start again from the torus.
  std::vector<SlotRow>().swap(s.neighbourList);
  if (!RandomSlots(s.settings.neighbourhoodInForce).empty()) KeepNeighbourLists(s);
}

void KeepNeighbourLists(PopulationStore& s) {
  if (!s.neighbourList.empty()) return;
  // Still reads the torus here, since neighbourList stays empty until the finished rows are moved
  // in.
  const NeighbourLists lists(s);
  std::vector<SlotRow> kept(static_cast<size_t>(s.playerCount) + 1);
  for (int p = 0; p <= s.playerCount; ++p) kept[p] = lists.Row(p);
  s.neighbourList = std::move(kept);
}

void StartMeetingTable(PopulationStore& s) {
  if (s.neighbourList.empty() && !ListsMayRepeat(s))
    WorkOutMeetingTable(s.memory, TorusTable(TorusOf(s), PlayedSlots(s.settings.neighbourhoodInForce)));
  else
    KeepMeetingTable(s.memory);
}

}  // namespace zorlan
