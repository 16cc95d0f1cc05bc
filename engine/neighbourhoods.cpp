/*
 * Turns a neighbourhood type into a bit code, the code into slot numbers, and the random ones
 * among those slots into partners drawn for the whole population. Slots are named by their first
 * half, 0 to 11; DrawRandomNeighbours writes the reverse link of slot k at k + 12. SelectType
 * stores the code, neighbour count and reserve together, and SetReserve clamps to that count, so
 * the type has to be selected first.
 */
#include "engine/neighbourhoods.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "engine/neighbour_lists.h"
#include "engine/number_text.h"

namespace zorlan {

namespace {

constexpr uint8_t kEveryOtherSlotBit = 1;
constexpr uint8_t kOuterRingBit = 2;
constexpr uint8_t kOuterOnlyBit = 4;
constexpr uint8_t kEveryOtherRandomBit = 8;

// Builds a type's code and count from its number. Type 9 starts at 6 with 16 neighbours, gains 8
// and 16, and ends as code 30: slots 4 to 11 are played, and 4, 6, 8 and 10 are drawn at random.
// Each slot stands for two neighbours, so 8 slots make the 16.
constexpr NeighbourhoodType Derived(int t, const char* caption) {
  int code = t < 5 ? 0 : t < 10 ? 6 : 2;
  int count = t < 5 ? 8 : t < 10 ? 16 : 24;
  const auto in = [t](std::initializer_list<int> set) {
    for (int v : set)
      if (v == t) return true;
    return false;
  };
  if (in({0, 1, 5, 6, 10, 11})) {
    code += kEveryOtherSlotBit;
    count /= 2;
  }
  if (in({1, 4, 6, 9, 11, 14})) code += kEveryOtherRandomBit;
  if (!in({0, 2, 5, 7, 10, 12})) code += kRandomNeighboursBit;
  return {caption, static_cast<uint8_t>(code), static_cast<uint8_t>(count)};
}

// Without the outer bits this gives slots 0 to 3, with the ring bit alone 0 to 11, and with both 4
// to 11.
std::vector<int> SlotRange(uint8_t code, int step) {
  const int first = code & kOuterOnlyBit ? 4 : 0;
  const int last = code & kOuterRingBit ? 11 : 3;
  std::vector<int> slots;
  for (int k = first; k <= last; k += step) slots.push_back(k);
  return slots;
}

}  // namespace

const std::array<NeighbourhoodType, 15> kNeighbourhoodTypes = {{
    Derived(0, " 0)    4 inner neighbours (Von Neumann)"),
    Derived(1, " 1)    4 random neighbours"),
    Derived(2, " 2)    8 inner neighbourss (Moore)"),
    Derived(3, " 3)    8 random neighbours"),
    Derived(4, " 4)    4 inner neighbours (no Von Neumann) + random neighbours"),
    Derived(5, " 5)    8 outer neighbours"),
    Derived(6, " 6)    8 outer neighbours (same as 3)"),
    Derived(7, " 7)  16 outer neighbours"),
    Derived(8, " 8)  16 random neighbours"),
    Derived(9, " 9)    8 outer neighbours + 8 random neighbours"),
    Derived(10, "10)  12 inner and outer neighbours"),
    Derived(11, "11)  12 random neighbours (inner and outer)"),
    Derived(12, "12)   24 inner and outer neighbours"),
    Derived(13, "13)   24 random neighbours (inner and outer)"),
    Derived(14, "14)   12 inner and outer neighbours + 12 random"),
}};

std::vector<int> PlayedSlots(uint8_t code) { return SlotRange(code, code & kEveryOtherSlotBit ? 2 : 1); }

// The step comes from its own bit, so a code can play every slot yet redraw only half of them, as
// types 4, 9 and 14 do.
std::vector<int> RandomSlots(uint8_t code) {
  if (!(code & kRandomNeighboursBit)) return {};
  return SlotRange(code, code & kEveryOtherRandomBit ? 2 : 1);
}

// A type outside 0 to 14 throws from at(). Adding bit 5 is sound because no table code contains
// it.
NeighbourhoodType TypeCode(int type, bool sameNeighbours) {
  NeighbourhoodType chosen = kNeighbourhoodTypes.at(type);
  if (sameNeighbours) chosen.code += kSameNeighboursBit;
  return chosen;
}

// The fifteen table codes all differ, so at most one type matches.
int TypeOfCode(uint8_t code) {
  const uint8_t plain = code & ~kSameNeighboursBit;
  for (int t = 0; t < static_cast<int>(kNeighbourhoodTypes.size()); ++t)
    if (kNeighbourhoodTypes[t].code == plain) return t;
  return -1;
}

bool ListsMayRepeat(const PopulationStore& s) {
  return !RandomSlots(s.settings.neighbourhoodInForce).empty() || s.worldRows < 5 || s.worldColumns < 5;
}

namespace {

// The taken marks of one random slot, 64 players to a word, so that the search for the next
// free player skips whole runs of taken ones.
class TakenMarks {
 public:
  // Player p is bit p & 63 of word p >> 6; the extra word makes room for player n itself, so n =
  // 100 needs two words.
  explicit TakenMarks(int n) : words_(static_cast<size_t>(n >> 6) + 1, 0) {}
  void Clear() { std::fill(words_.begin(), words_.end(), 0); }
  bool Taken(int p) const { return (words_[p >> 6] >> (p & 63) & 1) != 0; }
  void Take(int p) { words_[p >> 6] |= uint64_t{1} << (p & 63); }
  void Free(int p) { words_[p >> 6] &= ~(uint64_t{1} << (p & 63)); }
  // The first player from j on, wrapping from n to 1, that is neither taken nor `self`.
  int NextFree(int j, int n, int self) {
    // Marking self for the moment lets one scan skip it along with the taken players; its earlier
    // mark is restored afterwards. The result is 0 when nobody is left.
    const bool selfTaken = Taken(self);
    Take(self);
    int p = FirstFreeFrom(j, n);
    if (p == 0) p = FirstFreeFrom(1, n);
    if (!selfTaken) Free(self);
    return p;
  }

 private:
  int FirstFreeFrom(int j, int n) const {
    for (int w = j >> 6; w <= n >> 6; ++w) {
      uint64_t free = ~words_[w];
      // Hides the players below j in the first word: j = 70 starts in word 1 with its low 6 bits
      // cleared. Starting from 1 hides bit 0 in the same way, so player 0 is not returned.
      if (w == j >> 6) free &= ~uint64_t{0} << (j & 63);
      if (free != 0) {
        const int p = w * 64 + std::countr_zero(free);
        // The last word has bits beyond n that are never taken; finding one of them means no
        // player is free.
        return p <= n ? p : 0;
      }
    }
    return 0;
  }
  std::vector<uint64_t> words_;
};

}  // namespace

// Makes each random slot a permutation in which nobody is its own partner: a player is taken once
// per slot, and its reverse entry names whoever took it. A taken draw moves on to the next free
// player instead of drawing again.
void DrawRandomNeighbours(PopulationStore& s, uint8_t code) {
  const std::vector<int> slots = RandomSlots(code);
  if (slots.empty()) return;
  const int n = s.playerCount;
  KeepNeighbourLists(s);
  auto& lists = s.neighbourList;
  TakenMarks taken(n);
  for (int k : slots) {
    taken.Clear();
    for (int i = 1; i <= n; ++i) {
      // Int(u x N): the product is never negative, so truncation is the floor.
      int j = static_cast<int>(Uniform(s.random) * static_cast<float>(n)) + 1;
      // The number drawn above is used up even when this branch replaces it, so every slot
      // consumes exactly n draws.
      if (i == n && !taken.Taken(n)) {
        // Only the last player itself is left: it takes the partner of player N - 1, which
        // gets the last player instead.
        j = lists[n - 1][k];
        // With n = 5 and player 4 holding 2, player 4 now gets 5 and player 5 gets 2; the shared
        // lines below then change 2's reverse entry from 4 to 5.
        lists[n - 1][k] = n;
        lists[n][k + 12] = n - 1;
      } else if (taken.Taken(j) || j == i) {
        j = taken.NextFree(j, n, i);
      }
      lists[i][k] = j;
      lists[j][k + 12] = i;
      taken.Take(j);
    }
  }
}

void SelectType(PopulationStore& s, int type) {
  const bool same = (s.settings.neighbourhoodSelected & kSameNeighboursBit) != 0;
  const NeighbourhoodType chosen = TypeCode(type, same);
  s.settings.neighbourhoodSelected = chosen.code;
  s.settings.neighbourCount = chosen.neighbourCount;
  // Without random slots a reserve of 1 is chosen; with them it starts at the full neighbour
  // count.
  s.settings.repeatReserve = RandomSlots(chosen.code).empty() ? 1 : chosen.neighbourCount;
}

void SetReserve(PopulationStore& s, int value) {
  // Clamped as an int before narrowing, so that a large value cannot wrap round in 8 bits.
  s.settings.repeatReserve = static_cast<uint8_t>(std::clamp(value, 1, static_cast<int>(s.settings.neighbourCount)));
}

std::array<std::string, 3> NeighbourhoodStatistics(const PopulationStore& s) {
  const int n = s.playerCount, k = s.settings.neighbourCount, r = s.settings.repeatReserve;
  const float share = static_cast<float>(k) / static_cast<float>(n - 1) * 100.0f;
  // Works as a switch: 0 when the reserve equals the count, otherwise 1. For k = 8, r = 8 gives
  // 0.99 and r = 7 gives 1.115 before the floor.
  const int a = IntFloor(static_cast<float>(k - r) / static_cast<float>(k) + 0.99f);
  float power = 1.0f;
  // A large world can push this product to infinity, and the probability then comes out as 0.
  for (int i = 0; i < r; ++i) power *= static_cast<float>(n - 1);
  const float hang = static_cast<float>(n) / 2.0f * static_cast<float>(a) / power;
  return {
      "Porcentaje de la población contra la que juega: " + std::to_string(k) + " / " + std::to_string(n - 1) +
          " = " + RoundedText(share, 2) + " % ",
      "Probabilidad de que se cuelgue si juegan al azar: " + RoundedText(hang, 15),
      "Longitud del array Repes (reserva * Iter) = " + std::to_string(r * s.settings.iterations),
  };
}

}  // namespace zorlan
