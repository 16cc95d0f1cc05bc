/*
 * Fills the strategy library with six built-in strategies and converts a strategy between two
 * forms: the record, with a field for each value, and a player's genome, with values packed in
 * pairs. Entry 0 is the working strategy: AddToList copies it to the first unnamed entry, which
 * ListItemCount finds, so the named entries must follow one another without a gap. Overwriting an
 * entry from a genome or from another entry keeps its name.
 */
#include "strategies/strategy_library.h"

#include "engine/number_text.h"

namespace zorlan {

namespace {

struct BuiltIn {
  const char* name;
  uint8_t searchByte;
  ResponsePoints ego0, ego1;
  float senIC, senIA, senIP;
  float uncerCi, uncerEi;
  int32_t neighbourMask;
  std::array<int16_t, 6> colour;
};

constexpr int32_t kAllSlots = 0xFFFFFF;
constexpr ResponsePoints kDiagonal{0, 25, 25, 75, 75, 100};

const BuiltIn kBuiltIns[] = {
    {"Cuadro en blanco", 25, kDiagonal, kDiagonal, 100, 0, 0, 0, 0, kAllSlots, {255, 255, 255, 1, 1, 1}},
    {"UD", 1, {0, 25, 0, 75, 0, 0}, {0, 25, 0, 75, 0, 0}, 100, 0, 0, 0, 0, kAllSlots, {250, 1, 1, 1, 1, 1}},
    {"UC", 1, {100, 25, 100, 75, 100, 100}, {100, 25, 100, 75, 100, 100}, 100, 0, 0, 100, 100, kAllSlots,
     {1, 250, 1, 1, 1, 1}},
    {"Toma y Daca", 1, kDiagonal, kDiagonal, 100, 0, 0, 100, 100, kAllSlots, {1, 1, 250, 250, 1, 1}},
    {"Cuadro X", 33, {100, 25, 75, 75, 25, 0}, {100, 25, 75, 75, 25, 0}, 100, 0, 0, 100, 100, 0,
     {255, 255, 255, 250, 250, 250}},
    // 0x06F5E0FF: bits 25 and 26 are set as well; they mean nothing but belong to the entry.
    {"Justo en Ultimátum", 23, {0, 40, 20, 60, 30, 50}, kDiagonal, 0, 100, 0, 100, 100, 116777215,
     {155, 55, 155, 200, 245, 5}},
};

// Two values share one int16_t: 100 and 100 become 100 * 128 + 100 = 12900. The low value must
// stay in 0..127, or it would run into the high one.
int16_t PackPair(float high, float low) { return static_cast<int16_t>(RoundHalfEven(high * 128.0f + low)); }

}  // namespace

void InitBuiltInLibrary(StrategyLibrary& library) {
  // Clearing first empties the names behind the built-ins, and the first empty name ends the list:
  // entry 0 and six built-ins give 7 items.
  library.entries = {};
  library.entries[0].name = "Del mapa";
  int entry = 1;
  for (const BuiltIn& b : kBuiltIns) {
    StrategyRecord& r = library.entries[entry++];
    r.name = b.name;
    r.searchByte = b.searchByte;
    r.ego = {b.ego0, b.ego1};
    r.senIC = b.senIC;
    r.senIA = b.senIA;
    r.senIP = b.senIP;
    r.valIC = r.valIA = r.valIP = 100;
    r.uncerCi = b.uncerCi;
    r.uncerEi = b.uncerEi;
    r.neighbourMask = b.neighbourMask;
    r.colour = b.colour;
  }
}

void RecordToGenome(const StrategyRecord& r, Genome& g) {
  g.searchByte = r.searchByte;
  g.ego = r.ego;
  g.senValC = PackPair(r.valIC, r.senIC);
  g.senValA = PackPair(r.valIA, r.senIA);
  g.senValP = PackPair(r.valIP, r.senIP);
  // copyLook goes in unshifted: the record holds the value of kCopyLookBit itself, not 1, as
  // GenomeToRecord reads it.
  g.uncerCopy = static_cast<int16_t>(RoundHalfEven(r.uncerEi * 128.0f + r.uncerCi + r.copyLook));
  g.irregularBits = static_cast<uint8_t>(r.irregular1 * 2 + r.irregular0);
  g.neighbourMask = r.neighbourMask;
  for (int i = 0; i < 3; ++i) {
    g.functionColour[i] = static_cast<uint8_t>(r.colour[i] & 255);
    g.bugColour[i] = static_cast<uint8_t>(r.colour[i + 3] & 255);
  }
}

// The genome array is indexed by slot first and player second, the reverse of the parameters.
void RecordToGenome(PopulationStore& s, int entry, int player, int slot) {
  RecordToGenome(s.library.entries[entry], s.genome[slot][player]);
}

StrategyRecord GenomeToRecord(const Genome& g) {
  StrategyRecord r;
  r.searchByte = g.searchByte;
  r.ego = g.ego;
  r.senIC = static_cast<float>(LowField(g.senValC));
  r.valIC = static_cast<float>(HighField(g.senValC));
  r.senIA = static_cast<float>(LowField(g.senValA));
  r.valIA = static_cast<float>(HighField(g.senValA));
  r.senIP = static_cast<float>(LowField(g.senValP));
  r.valIP = static_cast<float>(HighField(g.senValP));
  r.uncerCi = static_cast<float>(LowField(g.uncerCopy));
  r.uncerEi = static_cast<float>(HighField(g.uncerCopy));
  r.copyLook = static_cast<int16_t>(g.uncerCopy & kCopyLookBit);
  r.irregular0 = g.irregularBits & 1;
  r.irregular1 = (g.irregularBits & 2) / 2;
  r.neighbourMask = g.neighbourMask;
  for (int i = 0; i < 3; ++i) {
    r.colour[i] = g.functionColour[i];
    r.colour[i + 3] = g.bugColour[i];
  }
  return r;
}

void GenomeToRecord(PopulationStore& s, int player, int slot, int entry) {
  StrategyRecord& r = s.library.entries[entry];
  // The converted record has an empty name, which would end the list at this entry, so the old
  // name is put back.
  const std::string name = r.name;
  r = GenomeToRecord(s.genome[slot][player]);
  r.name = name;
}

void CopyEntry(StrategyLibrary& library, int from, int to) {
  const std::string name = library.entries[to].name;
  library.entries[to] = library.entries[from];
  library.entries[to].name = name;
}

int ListItemCount(const StrategyLibrary& library) {
  // Entry 0 counts without a look at its name.
  int n = 1;
  while (n < kLibrarySize && !library.entries[n].name.empty()) ++n;
  return n;
}

bool AddToList(StrategyLibrary& library, const std::string& name) {
  const int n = ListItemCount(library);
  if (n >= kLibrarySize) return false;
  // With 7 items the working strategy goes to index 7; the list then has 8, provided that `name`
  // is not empty.
  CopyEntry(library, 0, n);
  library.entries[n].name = name;
  return true;
}

}  // namespace zorlan
