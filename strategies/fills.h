#pragma once
#include <vector>

#include "engine/population_store.h"

namespace zorlan {

// A cell recoloured by a fill by portions: board row r + 2, column c + 2.
class FillPainter {
 public:
  virtual ~FillPainter() = default;
  virtual void Suspend() {}
  virtual void PaintCell(int row, int column, const Genome& genome) { (void)row; (void)column; (void)genome; }
  virtual void Resume() {}
};

// Mode 1 random genomes, mode 2 by the library's shares; other modes do nothing.
void FillWorld(PopulationStore& s, int mode, FillPainter* painter = nullptr);
void RandomGenome(PopulationStore& s, int p);
void SetBaselinePrevious(PopulationStore& s, int p);

// Distribution arithmetic of the "Distribute strategies" window. Shares in tenths of a percent.
// PortionWord from a typed percentage and the check box.
uint16_t PortionWordFor(float percent, bool active);
// Total of the active shares in percent, rounded to one decimal.
float ActiveTotal(const std::array<float, kLibrarySize>& percents, const std::array<bool, kLibrarySize>& active);
// The share every active row gets with "Equal distribution", in tenths; -1 with no active row.
int EqualShare(const std::array<bool, kLibrarySize>& active);
// "Fill world" acts only on a total of exactly 100.
bool TotalAllowsFill(float total);

}  // namespace zorlan
