#pragma once
// The distinct strategies of a world: players whose genomes are at GenomeDistance zero hold
// the same strategy, whatever their colours, flags and neighbour masks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/population_store.h"

namespace zorlan {

// A hash of the 22 components GenomeDistance compares: the same for every genome at distance
// zero, in every run and on every machine.
uint64_t StrategyId(const Genome& g);
// The identifier as text: "s" and 16 hexadecimal digits (never read as a number by a CSV reader).
std::string StrategyIdText(uint64_t id);
// The first named library entry (1 up to the first empty name) at distance zero from g; 0 for none.
int MatchingLibraryEntry(const StrategyLibrary& library, const Genome& g);

struct StrategyGroup {
  int representative = 0;    // the first player, in index order, holding the strategy
  uint64_t id = 0;           // StrategyId of the representative
  int libraryEntry = 0;      // MatchingLibraryEntry, 0 for none
  int clients = 0;           // holders that are not entrepreneurs
  int entrepreneurs = 0;     // holders that are
  float scoreSum = 0;        // ScoreTable [p][1] summed over the holders in index order
};
inline int Holders(const StrategyGroup& g) { return g.clients + g.entrepreneurs; }
inline float MeanScore(const StrategyGroup& g) { return g.scoreSum / static_cast<float>(Holders(g)); }

struct StrategyCensus {
  std::vector<StrategyGroup> groups;  // in the order of their representatives
  std::vector<int> groupOf;           // [p 0..N]: index into groups; -1 for entry 0 and empty cells
};

// Groups the genomes of players 1..N in `slot`, leaving out empty cells (SearchByte 25). After a
// generation the Previous slot holds the genomes that earned the comparison scores.
StrategyCensus TakeCensus(const PopulationStore& s, int slot);

}  // namespace zorlan
