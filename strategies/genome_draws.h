#pragma once
// Draws shared by the random genome of a fill and the complete redraw of a mutation. Each
// takes its uniform numbers from the store's generator in the order its comment gives.
#include <cstdint>

#include "engine/random.h"
#include "strategies/genome.h"

namespace zorlan {

// Int(u * n) for one fresh draw u.
int DrawBelow(Random& random, int n);
// u1, u2: type Int(u2 * 3) * 8 (0, 8 or 16) plus depth Int(u1 * 7) + 1.
uint8_t DrawSearchByte(Random& random);
// x1 from one draw, then one draw for the second value; always x1 < x2.
void DrawAbscissas(ResponsePoints& points, Random& random);
// The sensibility `first` (0 Ci, 1 Ei, 2 Si) from one draw, the next one cyclically from a
// second draw out of what is left, the third takes the rest to 100; then ValIC, ValIA, ValIP.
void DrawSensibilities(Genome& genome, Random& random, int first);
// ua, ub, uc: UncerCi, UncerEi and the CopyLook bit.
void DrawUncertainties(Genome& genome, Random& random);
uint8_t DrawIrregularBits(Random& random);
int32_t DrawNeighbourMask(Random& random);  // never 0
uint8_t DrawColourComponent(Random& random);  // 1..254

int16_t PackPercentages(int low, int high);  // high * 128 + low

}  // namespace zorlan
