/*
 * Fills one player's genome in either slot: RandomGenome draws all of the Current one, and
 * SetBaselinePrevious writes fixed values into the Previous one. Only the first uses the store's
 * generator, and its order of draws decides which genome a given generator state yields.
 */
#include "strategies/fills.h"
#include "strategies/genome_draws.h"

namespace zorlan {

void RandomGenome(PopulationStore& s, int p) {
  Genome& g = s.genome[Current][p];
  Random& random = s.random;
  g.searchByte = DrawSearchByte(random);
  // Abscissas of both egos come before any ordinate, unlike in RedrawGenome.
  for (ResponsePoints& points : g.ego) DrawAbscissas(points, random);
  // y3 of both egos, then y2, y1 and y0 likewise.
  for (uint8_t ResponsePoints::*y : {&ResponsePoints::y3, &ResponsePoints::y2, &ResponsePoints::y1, &ResponsePoints::y0})
    for (ResponsePoints& points : g.ego) points.*y = static_cast<uint8_t>(DrawBelow(random, 101));
  DrawSensibilities(g, random, 0);
  DrawUncertainties(g, random);
  g.irregularBits = DrawIrregularBits(random);
  g.neighbourMask = DrawNeighbourMask(random);
  for (uint8_t& component : g.functionColour) component = DrawColourComponent(random);
  for (uint8_t& component : g.bugColour) component = DrawColourComponent(random);
}

// Fields not assigned here, such as y0 and neighbourMask, keep their values.
void SetBaselinePrevious(PopulationStore& s, int p) {
  Genome& g = s.genome[Previous][p];
  g.searchByte = kEmptyCellByte;
  for (ResponsePoints& points : g.ego) {
    points.x1 = 25;
    points.y1 = 25;
    points.x2 = 75;
    points.y2 = 75;
    points.y3 = 100;
  }
  // The low field holds 1, so SenIC is 1 and ValIC 0.
  g.senValC = 1;
  g.senValA = 0;
  g.senValP = 0;
  g.functionColour = {255, 255, 255};
  g.bugColour = {255, 255, 255};
}

}  // namespace zorlan
