/*
 * Turns uniform random numbers into genome fields. Whole values come from DrawBelow or the same
 * multiply-and-cut step, and PackPercentages joins two of them into one word. The generator is the
 * shared state: each function advances it by a fixed number of draws, so changing their order or
 * number alters everything drawn later.
 */
#include "strategies/genome_draws.h"

#include <array>

#include "engine/number_text.h"

namespace zorlan {

int DrawBelow(Random& random, int n) { return IntFloor(Uniform(random) * static_cast<float>(n)); }

uint8_t DrawSearchByte(Random& random) {
  const float u1 = Uniform(random);
  const float u2 = Uniform(random);
  // With u1 and u2 both 0.5 this is 8 + 3 + 1 = 12: type 8, depth 4.
  return static_cast<uint8_t>(IntFloor(u2 * 3.0f) * 8 + IntFloor(u1 * 7.0f) + 1);
}

void DrawAbscissas(ResponsePoints& points, Random& random) {
  const int first = DrawBelow(random, 99) + 1;
  const float u = Uniform(random);
  // The first value becomes x1 below 50 and x2 otherwise: with u = 0.5, 30 gives x2 = 65 and 80
  // gives x1 = 40.
  if (first < 50) {
    points.x1 = static_cast<uint8_t>(first);
    points.x2 = static_cast<uint8_t>(IntFloor(u * static_cast<float>(98 - first) + static_cast<float>(first) + 1.0f));
  } else {
    points.x2 = static_cast<uint8_t>(first);
    points.x1 = static_cast<uint8_t>(IntFloor(u * static_cast<float>(first - 2) + 1.0f));
  }
}

void DrawSensibilities(Genome& genome, Random& random, int first) {
  std::array<int, 3> sensibility{};
  const int second = (first + 1) % 3;
  sensibility[first] = DrawBelow(random, 101);
  sensibility[second] = DrawBelow(random, 101 - sensibility[first]);
  // With first = 2 and draws 40 and 25, Si is 40, Ci 25 and Ei 35.
  sensibility[(first + 2) % 3] = 100 - sensibility[first] - sensibility[second];
  genome.senValC = PackPercentages(sensibility[0], DrawBelow(random, 101));
  genome.senValA = PackPercentages(sensibility[1], DrawBelow(random, 101));
  genome.senValP = PackPercentages(sensibility[2], DrawBelow(random, 101));
}

void DrawUncertainties(Genome& genome, Random& random) {
  // Separate locals fix the draw order, which C++ leaves open between function arguments.
  const int uncerCi = DrawBelow(random, 101);
  const int uncerEi = DrawBelow(random, 101);
  const int copyLook = IntFloor(Uniform(random) + 0.5f);
  genome.uncerCopy = static_cast<int16_t>(PackPercentages(uncerCi, uncerEi) + copyLook * kCopyLookBit);
}

uint8_t DrawIrregularBits(Random& random) { return static_cast<uint8_t>(DrawBelow(random, 4)); }

int32_t DrawNeighbourMask(Random& random) { return DrawBelow(random, 16777215) + 1; }

uint8_t DrawColourComponent(Random& random) { return static_cast<uint8_t>(DrawBelow(random, 254) + 1); }

int16_t PackPercentages(int low, int high) { return static_cast<int16_t>(high * 128 + low); }

}  // namespace zorlan
