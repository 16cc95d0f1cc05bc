/*
 * Walks players 1..N once and appends one value per player to each column, so an index means the
 * same player in all of them. Values of the genome are there from the start; those of play depend
 * on the generation's memory being filled.
 */
#include "player_columns.h"

#include <limits>

#include "engine/strategy_census.h"
#include "strategies/strategy_library.h"

namespace zorlan {

namespace {

// The generation's memory holds scores and moves only once a generation was played.
bool MemoryHolds(const GenerationMemory& m, size_t players) {
  // With 100 players this asks for 202 scores, 101 move counts, 101 history starts and 102 move
  // starts, index 0 included.
  return m.scoreTable.size() >= 2 * (players + 1) && m.movesPlayed.size() >= players + 1 &&
         m.historyStart.size() >= players + 1 && m.moveStart.size() >= players + 2;
}

float MeanOver(float sum, int moves) {
  // NaN keeps a player without moves apart from one whose mean is 0.
  return moves == 0 ? std::numeric_limits<float>::quiet_NaN() : sum / static_cast<float>(moves);
}

}  // namespace

PlayerColumns TakePlayerColumns(const PopulationStore& s) {
  PlayerColumns c;
  const int n = s.playerCount;
  const bool memory = MemoryHolds(s.memory, n);
  for (int p = 1; p <= n; ++p) {
    const Genome& g = s.genome[Current][p];
    const StrategyRecord r = GenomeToRecord(g);
    c.player.push_back(p);
    // With 10 columns, player 13 lands in row 12 / 10 = 1 and column 12 % 10 = 2.
    c.row.push_back((p - 1) / s.worldColumns);
    c.column.push_back((p - 1) % s.worldColumns);
    c.strategy.push_back(StrategyId(g));
    c.entrepreneur.push_back(IsEntrepreneur(s, Current, p));
    c.empty.push_back(g.searchByte == kEmptyCellByte);
    c.senCi.push_back(r.senIC), c.senEi.push_back(r.senIA), c.senSi.push_back(r.senIP);
    c.valCi.push_back(r.valIC), c.valEi.push_back(r.valIA), c.valSi.push_back(r.valIP);
    const int moves = memory ? s.memory.MoveCounter(p, 0) : 0;
    c.payoff.push_back(memory ? s.memory.Score(p, 0) : 0.0f);
    c.score.push_back(memory ? s.memory.Score(p, 1) : 0.0f);
    c.moves.push_back(moves);
    // The history entry at index moves is taken as the sum over them: 12 after 4 moves gives 3.
    // Without moves the history is not read.
    c.cooperation.push_back(MeanOver(moves ? s.memory.HistoryCi(p)[moves] : 0.0f, moves));
    c.equity.push_back(MeanOver(moves ? s.memory.HistoryEi(p)[moves] : 0.0f, moves));
  }
  return c;
}

}  // namespace zorlan
