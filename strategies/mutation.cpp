/*
 * Changes one player's Current genome in place, either by redrawing it whole or by altering one
 * numbered variable. Mutate picks the way from the options, and MutateVariable maps the number to
 * a field and its helper. After a single change the font and background colours may move as well.
 * All randomness comes from the store's generator, so the order of draws is part of the result.
 * The observers are called around the change.
 */
#include "strategies/mutation.h"

#include "engine/number_text.h"
#include "strategies/genome_draws.h"

namespace zorlan {

namespace {

constexpr int kFirstEgoVariable = 5;  // y0 of Ego 0; Ego 1's six points follow Ego 0's
constexpr int kPointVariables = 6;

// Types 0, 8 and 16 each change to one of the other two, so the result differs from the old type.
uint8_t MutatedSearchType(int type, Random& random) {
  switch (type) {
    case 0: return static_cast<uint8_t>((DrawBelow(random, 2) + 1) * 8);
    case 8: return Uniform(random) > 0.5f ? 0 : 16;
    case 16: return static_cast<uint8_t>(DrawBelow(random, 2) * 8);
    default: return static_cast<uint8_t>(type);  // type 24 stays, without a draw
  }
}

int MutatedDepth(int depth, Random& random) {
  const int drawn = DrawBelow(random, 7) + 1;
  // Hitting the old depth costs a second draw that moves away from it: from 7 to 1..6, from 1 to
  // 2..7, otherwise one step up or down. Old depth 7 with u2 = 0.5 gives 4.
  if (drawn != depth) return drawn;
  const float u2 = Uniform(random);
  if (drawn == 7) return IntFloor(u2 * 6.0f) + 1;
  if (drawn == 1) return IntFloor(u2 * 6.0f) + 2;
  return u2 > 0.5f ? drawn + 1 : drawn - 1;
}

void MutatePoint(ResponsePoints& points, int field, Random& random) {
  switch (field) {
    case 0: points.y0 = static_cast<uint8_t>(DrawBelow(random, 101)); break;
    // Each abscissa is drawn against the other to keep x1 < x2. With x2 = 75, x1 falls in 1..73;
    // with x1 = 25, x2 falls in 26..98.
    case 1: points.x1 = static_cast<uint8_t>(DrawBelow(random, points.x2 - 2) + 1); break;
    case 2: points.y1 = static_cast<uint8_t>(DrawBelow(random, 101)); break;
    case 3: points.x2 = static_cast<uint8_t>(DrawBelow(random, 98 - points.x1) + points.x1 + 1); break;
    case 4: points.y2 = static_cast<uint8_t>(DrawBelow(random, 101)); break;
    default: points.y3 = static_cast<uint8_t>(DrawBelow(random, 101)); break;
  }
}

void DriftFunctionColour(Genome& genome, Random& random) {
  // The step is +40 for a draw below 0.5 and -40 otherwise. Both steps are drawn before the pair
  // of components is chosen.
  const int step1 = 40 - 80 * IntFloor(Uniform(random) + 0.5f);
  const int step2 = 40 - 80 * IntFloor(Uniform(random) + 0.5f);
  // k = 1 moves (R, G), k = 2 (G, B), k = 0 (B, R).
  const int first = (DrawBelow(random, 3) + 2) % 3;
  const int second = (first + 1) % 3;
  genome.functionColour[first] = static_cast<uint8_t>(DriftComponent(genome.functionColour[first], step1));
  genome.functionColour[second] = static_cast<uint8_t>(DriftComponent(genome.functionColour[second], step2));
}

}  // namespace

void MutateVariable(Genome& g, int v, Random& random) {
  if (v <= 2) {
    g.bugColour[v] = DrawColourComponent(random);
  } else if (v == 3) {
    g.searchByte = static_cast<uint8_t>(MutatedSearchType(SearchTypeBits(g.searchByte), random) + Depth(g.searchByte));
  } else if (v == 4) {
    g.searchByte = static_cast<uint8_t>(SearchTypeBits(g.searchByte) + MutatedDepth(Depth(g.searchByte), random));
  } else if (v < kFirstEgoVariable + 2 * kPointVariables) {
    // Variables 5..16 cover both egos: v = 13 gives index 8, which is ego 1, field 2, its y1.
    const int index = v - kFirstEgoVariable;
    MutatePoint(g.ego[index / kPointVariables], index % kPointVariables, random);
  } else if (v <= 19) {
    // Variables 17..19 redraw all three sensibilities and their Val fields; v only decides which
    // sensibility is drawn first from the full range.
    DrawSensibilities(g, random, v - 17);
  } else if (v == 20) {
    // Clearing just this field first keeps UncerEi and the CopyLook bit in the shared word.
    g.uncerCopy = static_cast<int16_t>((g.uncerCopy & ~kLowFieldMask) | DrawBelow(random, 101));
  } else if (v == 21) {
    g.uncerCopy = static_cast<int16_t>((g.uncerCopy & ~kHighFieldMask) | DrawBelow(random, 101) * 128);
  } else if (v == 22) {
    // A plain toggle that takes no draw.
    g.uncerCopy = static_cast<int16_t>(g.uncerCopy ^ kCopyLookBit);
  } else if (v == 23) {
    g.irregularBits = DrawIrregularBits(random);
  } else {
    g.neighbourMask ^= 1 << DrawBelow(random, 24);
  }
}

// Works ego by ego, ordinates before abscissas, and does the bug colour before the function
// colour. RandomGenome uses another order, so the same generator state gives different genomes and
// the two cannot be merged.
void RedrawGenome(Genome& g, Random& random) {
  g.searchByte = DrawSearchByte(random);
  for (ResponsePoints& points : g.ego) {
    for (uint8_t* y : {&points.y3, &points.y2, &points.y1, &points.y0}) *y = static_cast<uint8_t>(DrawBelow(random, 101));
    DrawAbscissas(points, random);
  }
  DrawSensibilities(g, random, 0);
  DrawUncertainties(g, random);
  g.irregularBits = DrawIrregularBits(random);
  g.neighbourMask = DrawNeighbourMask(random);
  for (uint8_t& component : g.bugColour) component = DrawColourComponent(random);
  for (uint8_t& component : g.functionColour) component = DrawColourComponent(random);
}

int DriftComponent(int component, int step) {
  // 230 + 40 would pass 254, so the step turns and gives 190; 20 - 40 likewise becomes 60.
  if (component + step < 1 || component + step > 254) step = -step;
  return component + step;
}

void Mutate(PopulationStore& s, int p, const EngineObservers& observers) {
  const SimulationOptions& options = s.settings.options;
  Genome& g = s.genome[Current][p];
  // Decided once, before the count rises. Testing again after the 50th mutation was counted would
  // lose its LogAfter call.
  const bool logged = options.viewMutations && s.run.loggedMutationCount < kMaxLoggedMutations;
  if (logged) {
    ++s.run.loggedMutationCount;
    if (observers.mutations) observers.mutations->LogBefore(s, p);
  }
  int variable = kCompleteMutation;
  if (options.completeMutation) {
    RedrawGenome(g, s.random);
  } else {
    variable = DrawBelow(s.random, kMutationVariables);
    MutateVariable(g, variable, s.random);
    if (options.mutateFontColourAlways && variable > 2) {
      const int component = DrawBelow(s.random, 3);  // drawn before the new value
      g.bugColour[component] = DrawColourComponent(s.random);
    }
    const bool onlyBugColour = variable <= 2;
    // The background drifts after each single-variable change, except when only the bug colour
    // changed and keepBackColour is set.
    if (!(options.keepBackColour && onlyBugColour)) DriftFunctionColour(g, s.random);
  }
  if (logged && observers.mutations) observers.mutations->LogAfter(s, p, variable);
  if (observers.simulation) observers.simulation->PlayerMutated(p);
}

}  // namespace zorlan
