#include "engine/strategy_census.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "engine/transition_rules.h"
#include "strategies/strategy_library.h"

namespace zorlan {

namespace {

// Every component GenomeDistance compares, one byte each.
std::array<uint8_t, 22> ComparedComponents(const Genome& g) {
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
  return c;
}

// The named entries' strategies, entry i at [i - 1].
std::vector<Genome> NamedStrategies(const StrategyLibrary& library) {
  std::vector<Genome> genomes(ListItemCount(library) - 1);
  for (size_t i = 0; i < genomes.size(); ++i) RecordToGenome(library.entries[i + 1], genomes[i]);
  return genomes;
}

int FirstAtDistanceZero(const std::vector<Genome>& named, const Genome& g) {
  for (size_t i = 0; i < named.size(); ++i)
    if (GenomeDistance(named[i], g) == 0.0f) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

uint64_t StrategyId(const Genome& g) {
  uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
  for (uint8_t byte : ComparedComponents(g)) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

std::string StrategyIdText(uint64_t id) {
  char text[20];
  std::snprintf(text, sizeof text, "s%016llx", static_cast<unsigned long long>(id));
  return text;
}

int MatchingLibraryEntry(const StrategyLibrary& library, const Genome& g) {
  return FirstAtDistanceZero(NamedStrategies(library), g);
}

StrategyCensus TakeCensus(const PopulationStore& s, int slot) {
  StrategyCensus census;
  census.groupOf.assign(s.playerCount + 1, -1);
  const std::vector<Genome> named = NamedStrategies(s.library);
  const bool scored = s.memory.players == s.playerCount && !s.memory.scoreTable.empty();
  // Groups by identifier; distance zero decides within one identifier.
  std::unordered_multimap<uint64_t, int> byId;
  for (int p = 1; p <= s.playerCount; ++p) {
    const Genome& g = s.genome[slot][p];
    if (g.searchByte == kEmptyCellByte) continue;
    const uint64_t id = StrategyId(g);
    int found = -1;
    for (auto [it, end] = byId.equal_range(id); it != end && found < 0; ++it)
      if (GenomeDistance(s.genome[slot][census.groups[it->second].representative], g) == 0.0f) found = it->second;
    if (found < 0) {
      found = static_cast<int>(census.groups.size());
      census.groups.push_back({p, id, FirstAtDistanceZero(named, g), 0, 0, 0});
      byId.emplace(id, found);
    }
    StrategyGroup& group = census.groups[found];
    ++(IsEntrepreneur(s, Current, p) ? group.entrepreneurs : group.clients);
    if (scored) group.scoreSum += s.memory.Score(p, 1);
    census.groupOf[p] = found;
  }
  return census;
}

}  // namespace zorlan
