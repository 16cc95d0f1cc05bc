#pragma once
#include <array>
#include <vector>

#include "engine/population_store.h"

namespace zorlan {

// The board as a fill by portions recolours it. PaintCell gets the zero-based world row and
// column of the cell (the board shows it at grid row r + 2, column c + 2) and its new genome.
class FillPainter {
 public:
  virtual ~FillPainter() = default;
  virtual void Suspend() {}
  virtual void PaintCell(int row, int column, const Genome& genome) { (void)row; (void)column; (void)genome; }
  virtual void Resume() {}
};

constexpr int kFillRandomly = 1;
constexpr int kFillByPortions = 2;

// kFillRandomly random genomes, kFillByPortions by the library's shares; other modes do nothing. Players
// carrying the AnchorBit are left alone. A fill by shares with no active entry of positive
// share changes nothing and makes no draw.
void FillWorld(PopulationStore& s, int mode, FillPainter* painter = nullptr);
// Library entry `entry` into the Current genome of every player without the AnchorBit whose
// draw falls below `chance`: one draw per such player, in player order, painted or not.
void PaintByChance(PopulationStore& s, int entry, float chance);
// The SelectedStrategy's playing fields (SearchByte, the points of both Egos, the three
// sensibility words, UncerCopy and FunctionColour) into every player's Current genome; each
// keeps its BugColour, NeighbourMask and IrregularBits.
void FillWithSelection(PopulationStore& s);
// Every player p = 1..N takes library entry entries[p] (entries[0] unused) as a fill by shares
// gives it, anchored players too: a pattern names every cell. No draw.
void FillByEntries(PopulationStore& s, const std::vector<int>& entries);
// Thirty draws into p's Current genome.
void RandomGenome(PopulationStore& s, int p);
void SetBaselinePrevious(PopulationStore& s, int p);

// The cumulative weights of a fill by shares: the k-th active entry of positive share, in
// entry order, has weight[k] = weight[k - 1] + its Portion.
struct PortionWeights {
  std::array<float, kLibrarySize> cumulative{};
  std::array<int, kLibrarySize> entry{};
  int count = 0;
};
PortionWeights BuildPortionWeights(const StrategyLibrary& library);
// The entry a draw u picks: the first k with u * weight[count] < weight[k]. Needs count > 0.
int PickEntry(const PortionWeights& weights, float u);

// Distribution arithmetic of the "Distribute strategies" window. Shares in tenths of a percent.
// PortionWord from a typed percentage and the check box. The share is held to 0..1000 so that
// a number typed out of range cannot spill into the Active bit.
uint16_t PortionWordFor(float percent, bool active);
// Total of the active shares in percent, rounded to one decimal.
float ActiveTotal(const std::array<float, kLibrarySize>& percents, const std::array<bool, kLibrarySize>& active);
// The share every active row gets with "Equal distribution", in tenths; -1 with no active row.
int EqualShare(const std::array<bool, kLibrarySize>& active);
// "Equal distribution" on the rows' scroll-bar values (tenths): every active row gets
// EqualShare. With no active row nothing changes and the result is false.
bool EqualDistribution(const std::array<bool, kLibrarySize>& active, std::array<int, kLibrarySize>& portions);
// The recompute of the window: every entry's PortionWord from the number in its percentage
// box and its check box; returns ActiveTotal.
float RecomputePortionWords(StrategyLibrary& library, const std::array<float, kLibrarySize>& percents,
                            const std::array<bool, kLibrarySize>& active);
// "Fill world" acts only on a total of exactly 100.
bool TotalAllowsFill(float total);

}  // namespace zorlan
