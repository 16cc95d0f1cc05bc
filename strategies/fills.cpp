/*
 * Writes strategies into the players' genomes and does the share arithmetic behind a fill by
 * portions. Shares are typed as percentages, packed in tenths with an active bit into the
 * library's portion words, summed into cumulative weights, and picked from with one uniform draw
 * per cell. Random numbers come from the store's generator, so the player order and the skipping
 * of anchored cells decide which draw reaches which cell.
 */
#include "strategies/fills.h"

#include <algorithm>

#include "engine/number_text.h"
#include "strategies/field_ranges.h"
#include "strategies/strategy_library.h"

namespace zorlan {

namespace {

// The anchor bit is the top bit of the search field, above type and depth, so a plain comparison
// detects it.
bool Anchored(const PopulationStore& s, int p) { return s.genome[Current][p].searchByte >= kAnchorBit; }

void FillRandomly(PopulationStore& s) {
  for (int p = 1; p <= s.playerCount; ++p) {
    if (Anchored(s, p)) continue;
    RandomGenome(s, p);
    SetBaselinePrevious(s, p);
  }
}

void FillByPortions(PopulationStore& s, FillPainter* painter) {
  const PortionWeights weights = BuildPortionWeights(s.library);
  // Returning here keeps PickEntry from reading cumulative[-1], and comes before both the first
  // draw and Suspend, so the painter needs no Resume.
  if (weights.count == 0) return;
  FillPainter idle;
  FillPainter& board = painter ? *painter : idle;
  board.Suspend();
  for (int r = 0; r < s.worldRows; ++r) {
    for (int c = 0; c < s.worldColumns; ++c) {
      // Players are numbered from 1 row by row: with 10 columns, row 2 and column 3 give player
      // 24.
      const int p = s.worldColumns * r + c + 1;
      if (Anchored(s, p)) continue;
      RecordToGenome(s, PickEntry(weights, Uniform(s.random)), p, Current);
      board.PaintCell(r, c, s.genome[Current][p]);
      SetBaselinePrevious(s, p);
    }
  }
  board.Resume();
}

}  // namespace

void FillWorld(PopulationStore& s, int mode, FillPainter* painter) {
  if (mode == kFillRandomly) FillRandomly(s);
  if (mode == kFillByPortions) FillByPortions(s, painter);
}

void PaintByChance(PopulationStore& s, int entry, float chance) {
  for (int p = 1; p <= s.playerCount; ++p) {
    if (Anchored(s, p)) continue;
    if (Uniform(s.random) < chance) RecordToGenome(s, entry, p, Current);
  }
}

// Anchored players are overwritten too, and since searchByte is copied whole, the anchor bit
// follows the selection.
void FillWithSelection(PopulationStore& s) {
  const Genome e = s.genome[Current][0];
  for (int p = 1; p <= s.playerCount; ++p) {
    Genome& g = s.genome[Current][p];
    g.searchByte = e.searchByte;
    g.ego = e.ego;
    g.senValC = e.senValC;
    g.senValA = e.senValA;
    g.senValP = e.senValP;
    g.uncerCopy = e.uncerCopy;
    g.functionColour = e.functionColour;
  }
}

// Reads entries[1] to entries[playerCount], so the vector needs at least playerCount + 1 elements.
void FillByEntries(PopulationStore& s, const std::vector<int>& entries) {
  for (int p = 1; p <= s.playerCount; ++p) {
    RecordToGenome(s, entries[p], p, Current);
    SetBaselinePrevious(s, p);
  }
}

PortionWeights BuildPortionWeights(const StrategyLibrary& library) {
  PortionWeights weights;
  float total = 0;
  for (int i = 0; i < kLibrarySize; ++i) {
    const uint16_t word = library.portionWord[i];
    if (!IsActive(word) || Portion(word) == 0) continue;
    total = total + static_cast<float>(Portion(word));
    weights.cumulative[weights.count] = total;
    weights.entry[weights.count] = i;
    ++weights.count;
  }
  return weights;
}

int PickEntry(const PortionWeights& weights, float u) {
  // Portions 300 and 700 give cumulative weights 300 and 1000: u = 0.25 makes w = 250 and picks
  // the first entry, u = 0.5 makes 500 and picks the second. Stopping at count - 1 makes the last
  // entry the fallback if w is not below any weight.
  const float w = u * weights.cumulative[weights.count - 1];
  int k = 0;
  while (k < weights.count - 1 && !(w < weights.cumulative[k])) ++k;
  return weights.entry[k];
}

uint16_t PortionWordFor(float percent, bool active) {
  // Typed 12.34 becomes 123 tenths and 150 is held to 1000; an active 1000 is stored as 1000 +
  // 1024 = 2024.
  const int portion = std::clamp(RoundHalfEven(percent * 10.0f), RoundHalfEven(kShareRange.lowest * 10.0f),
                                 RoundHalfEven(kShareRange.highest * 10.0f));
  return static_cast<uint16_t>(portion + (active ? kActiveBit : 0));
}

float ActiveTotal(const std::array<float, kLibrarySize>& percents, const std::array<bool, kLibrarySize>& active) {
  float total = 0;
  for (int i = 0; i < kLibrarySize; ++i)
    if (active[i]) total = total + percents[i];
  return RoundDecimals(total, 1);
}

int EqualShare(const std::array<bool, kLibrarySize>& active) {
  const int rows = static_cast<int>(std::count(active.begin(), active.end(), true));
  if (rows == 0) return -1;
  // Rounded to a tenth of a percent first: three active rows get 33.3, so 333 each, 999 together.
  return RoundHalfEven(RoundDecimals(100.0f / static_cast<float>(rows), 1) * 10.0f);
}

bool EqualDistribution(const std::array<bool, kLibrarySize>& active, std::array<int, kLibrarySize>& portions) {
  const int share = EqualShare(active);
  if (share < 0) return false;
  for (int i = 0; i < kLibrarySize; ++i)
    if (active[i]) portions[i] = share;
  return true;
}

float RecomputePortionWords(StrategyLibrary& library, const std::array<float, kLibrarySize>& percents,
                            const std::array<bool, kLibrarySize>& active) {
  for (int i = 0; i < kLibrarySize; ++i) library.portionWord[i] = PortionWordFor(percents[i], active[i]);
  return ActiveTotal(percents, active);
}

// Exact comparison works on a total from ActiveTotal, whose rounding to one decimal removes small
// summation errors.
bool TotalAllowsFill(float total) { return total == 100.0f; }

}  // namespace zorlan
