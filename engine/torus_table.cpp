#include "engine/torus_table.h"

#include <cstddef>

namespace zorlan {

TorusTable::TorusTable(const Torus& torus, const std::vector<int>& slots) : torus_(torus) {
  for (std::size_t s = 0; s < slots.size(); ++s) {
    const int k = slots[s];
    slots_[s] = static_cast<uint8_t>(k);
    // Inside, the visitor comes first when it stands before the player (a step back).
    const int visited = torus.Step(k), visitor = torus.Step(k + 12);
    const bool visitorFirst = visitor < 0;
    insideStep_[2 * s] = visitorFirst ? visitor : visited;
    insideStep_[2 * s + 1] = visitorFirst ? visited : visitor;
  }
}

// In slot k, p meets its visitor at the visitor's turn and the neighbour it visits at its own.
bool TorusTable::Visits(int p, int j) const {
  const bool visitorFirst = torus_.Neighbour(p, SlotOf(j) + 12) < p;
  return (j % 2 == 1) != visitorFirst;
}

int TorusTable::EdgePartner(int p, int j) const {
  const int k = SlotOf(j);
  return torus_.Neighbour(p, Visits(p, j) ? k : k + 12);
}

int TorusTable::PartnerMeeting(int p, int j) const {
  const int pairStart = (j - 1) / 2 * 2, k = SlotOf(j), q = Partner(p, j);
  if (Visits(p, j)) return pairStart + (p < q ? 1 : 2);  // p is q's visitor
  return pairStart + (q < torus_.Neighbour(q, k + 12) ? 1 : 2);
}

}  // namespace zorlan
