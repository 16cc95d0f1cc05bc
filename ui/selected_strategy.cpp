/*
 * Turns a genome's three sensibilities into display text and tells callers whether the store's
 * arrays fit its world size.
 */
#include "ui/selected_strategy.h"

#include "ui/widgets/box_slider.h"

namespace zorlan::ui {

QString SensibilitiesText(const Genome& g) {
  const auto fraction = [](int16_t word) { return NumberText(static_cast<float>(LowField(word)) / 100.0f); };
  return fraction(g.senValC) + "   " + fraction(g.senValA) + "   " + fraction(g.senValP);
}

// Both slots need n + 1 entries because player numbers start at 1.
bool WorldExists(const PopulationStore& s) {
  const size_t n = static_cast<size_t>(s.playerCount);
  return n > 0 && n == static_cast<size_t>(s.worldRows) * static_cast<size_t>(s.worldColumns) &&
         s.genome[Previous].size() == n + 1 && s.genome[Current].size() == n + 1;
}

}  // namespace zorlan::ui
