/*
 * Holds the preset pay-off matrices and loads one into the store by index, passing its eight
 * entries through SetEntries.
 */
#include "games/game_analysis.h"

namespace zorlan {

const std::array<CatalogueGame, 8> kGameCatalogue = {{
    {" Trust Game", 1, 3, 1, 1, 4, 0, 3, 1},
    {" Gallina", 4, 4, 3, 3, 0, 0, 1, 1},
    {" Brian and Jane", 2, 3, 4, 1, 3, 2, 1, 4},
    {" Ultimatum", 9, 0, 1, 9, 0, 0, 0, 1},
    {" Prisioner's Dilemma", 4, 4, 3, 3, 1, 1, 0, 0},
    {" Divide the Cake", 9, 9, 0, 0, 0, 0, 1, 1},
    {" Stag Hunt", 3, 3, 4, 4, 1, 1, 0, 0},
    {" Invisible Hand!", 4, 4, 2, 2, 3, 3, 0, 0},
}};

void SelectGame(PopulationStore& s, int index) {
  // An index outside 0..7 leaves both the matrix and gameIndex as they were.
  if (index < 0 || index >= static_cast<int>(kGameCatalogue.size())) return;
  const CatalogueGame& g = kGameCatalogue[index];
  SetEntries(s.matrix, g.T1, g.T2, g.R1, g.R2, g.P1, g.P2, g.S1, g.S2);
  // s.analysis is not touched here; DeriveGameAnalysis(s) has to run before it matches the new
  // matrix.
  s.gameIndex = static_cast<int16_t>(index);
}

}  // namespace zorlan
