#include "engine/strategy_census.h"

#include <array>
#include <cstring>

#include "engine/number_text.h"
#include "engine/transition_rules.h"
#include "strategies/strategy_library.h"

namespace zorlan {

namespace {

// Every component GenomeDistance compares, one byte each (two genomes are at distance zero
// exactly when these are equal), packed in three 64-bit words in the byte order of x86-64, the
// one platform of these results, and of WebAssembly.
using Components = std::array<uint64_t, 3>;
Components ComparedComponents(const Genome& g) {
  std::array<uint8_t, 22> c{};
  size_t i = 0;
  auto put = [&c, &i](int value) { c[i++] = static_cast<uint8_t>(value); };
  put(SearchTypeBits(g.searchByte));
  put(Depth(g.searchByte));
  put(LowField(g.senValC));
  put(LowField(g.senValA));
  put(HighField(g.senValC));
  put(HighField(g.senValA));
  put(HighField(g.senValP));
  for (const ResponsePoints& e : g.ego)
    for (uint8_t v : {e.y0, e.x1, e.y1, e.x2, e.y2, e.y3}) put(v);
  put(LowField(g.uncerCopy));
  put(HighField(g.uncerCopy));
  put((g.uncerCopy & kCopyLookBit) != 0);
  Components words{};
  std::memcpy(words.data(), c.data(), c.size());
  return words;
}

// Each word mixed in by a multiply and a shift.
uint64_t IdOf(const Components& words) {
  uint64_t hash = 0x9e3779b97f4a7c15ull;
  for (uint64_t w : words) {
    hash = (hash ^ w) * 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 31;
  }
  return hash;
}

// The named entries' strategies with their identifiers, entry i at [i - 1].
struct NamedStrategies {
  std::vector<Genome> genomes;
  std::vector<uint64_t> ids;
};
NamedStrategies NamedStrategiesOf(const StrategyLibrary& library) {
  NamedStrategies named;
  named.genomes.resize(ListItemCount(library) - 1);
  for (size_t i = 0; i < named.genomes.size(); ++i) {
    RecordToGenome(library.entries[i + 1], named.genomes[i]);
    named.ids.push_back(IdOf(ComparedComponents(named.genomes[i])));
  }
  return named;
}

int FirstAtDistanceZero(const NamedStrategies& named, const Genome& g, uint64_t id) {
  for (size_t i = 0; i < named.genomes.size(); ++i)
    if (named.ids[i] == id && GenomeDistance(named.genomes[i], g) == 0.0f) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

uint64_t StrategyId(const Genome& g) { return IdOf(ComparedComponents(g)); }

std::string StrategyIdText(uint64_t id) { return "s" + HexDigits(id, 16); }

int MatchingLibraryEntry(const StrategyLibrary& library, const Genome& g) {
  return FirstAtDistanceZero(NamedStrategiesOf(library), g, StrategyId(g));
}

StrategyCensus TakeCensus(const PopulationStore& s, int slot) {
  StrategyCensus census;
  census.groupOf.assign(s.playerCount + 1, -1);
  const NamedStrategies named = NamedStrategiesOf(s.library);
  const bool scored = s.memory.players == s.playerCount && !s.memory.scoreTable.empty();
  // Open addressing on the identifier, at most half full; equal components decide among
  // strategies whose identifiers collide.
  size_t capacity = 16;
  while (capacity < 2 * static_cast<size_t>(s.playerCount)) capacity *= 2;
  std::vector<int> table(capacity, -1);
  std::vector<Components> components;  // of each group
  for (int p = 1; p <= s.playerCount; ++p) {
    const Genome& g = s.genome[slot][p];
    if (g.searchByte == kEmptyCellByte) continue;
    const Components c = ComparedComponents(g);
    const uint64_t id = IdOf(c);
    size_t at = id & (capacity - 1);
    while (table[at] >= 0 && components[table[at]] != c) at = (at + 1) & (capacity - 1);
    if (table[at] < 0) {
      table[at] = static_cast<int>(census.groups.size());
      census.groups.push_back({p, id, FirstAtDistanceZero(named, g, id), 0, 0, 0});
      components.push_back(c);
    }
    const int found = table[at];
    StrategyGroup& group = census.groups[found];
    ++(IsEntrepreneur(s, Current, p) ? group.entrepreneurs : group.clients);
    if (scored) group.scoreSum += s.memory.Score(p, 1);
    census.groupOf[p] = found;
  }
  return census;
}

}  // namespace zorlan
