#pragma once
// One meeting of two given dispositions in the current game, as the pay-offs window's test
// frame shows it.
#include <array>
#include <string>

#include "games/game_types.h"

namespace zorlan {

enum class MoveOrder { MeFirst, Simultaneous, SheFirst };

// The output texts, index 0 = Player 1, 1 = Player 2.
struct PairTestTexts {
  std::array<std::string, 2> anchors;   // "Punish / Ego / Altruism :"
  std::array<std::string, 2> moves;     // ""Absolute" move :"
  std::array<std::string, 2> success;   // "Success :"
  std::array<std::string, 2> equality;  // "Equality :"
  std::array<std::string, 2> payoffs;   // "Pay offs :"
};

// x1, x2: the two players' dispositions (0..1). The analysis must be derived from the matrix
// the window shows.
PairTestTexts RunPairTest(const GameAnalysis& analysis, float x1, float x2, MoveOrder order);

}  // namespace zorlan
