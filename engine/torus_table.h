#pragma once
// The first iteration's meeting table of a torus on whose lists no player comes twice, worked
// out as it is read rather than held, 8 bytes a meeting: in each played slot in turn a player
// meets its visitor (its neighbour in the mirror slot) and the neighbour it visits, in the
// order of their turns, and each meeting has a record of its own (meeting j, record j).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/torus.h"

namespace zorlan {

class TorusTable {
 public:
  TorusTable() = default;
  TorusTable(const Torus& torus, const std::vector<int>& slots);
  // p's partner in its meeting j = 1..K.
  int Partner(int p, int j) const { return torus_.Inside(p) ? p + insideStep_[j - 1] : EdgePartner(p, j); }
  // f(j, partner) for p's meetings j = 1..count, in order.
  template <class F>
  void ForEachPartner(int p, int count, const F& f) const {
    if (count <= 0) return;  // player 0, or no meeting counted yet: no row of the torus to read
    if (torus_.Inside(p))
      for (int j = 1; j <= count; ++j) f(j, p + insideStep_[j - 1]);
    else
      for (int j = 1; j <= count; ++j) f(j, EdgePartner(p, j));
  }
  // The partner's own number for p's meeting j.
  int PartnerMeeting(int p, int j) const;
  bool operator==(const TorusTable&) const = default;

 private:
  int EdgePartner(int p, int j) const;
  // The slot of meeting j and, when p visits the partner there, true.
  int SlotOf(int j) const { return slots_[(j - 1) / 2]; }
  bool Visits(int p, int j) const;

  Torus torus_;
  std::array<uint8_t, kSlotCount / 2> slots_{};
  std::array<int32_t, kSlotCount> insideStep_{};  // [j - 1]: the partner of a player inside, from it
};

}  // namespace zorlan
