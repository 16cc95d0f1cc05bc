#pragma once
// What the charts of a run share: the points a long run is drawn at, and the mark of the
// generation shown.
#include <QColor>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace zorlan::ui {

class FunctionPlot;
class WorldDocument;

// The colour of the mark at the generation shown.
inline const QColor kShownGenerationMark(0, 0, 160);

// A vertical line from `bottom` to `top` at the generation the document shows, when it lies
// between `first` and `last`.
void MarkShownGeneration(FunctionPlot& chart, const WorldDocument& document, double first, double last,
                         double bottom, double top);

// At most `most` of the items, evenly spaced from the first, and the last one always, so that
// the chart spans the whole run however long.
template <class T>
std::vector<const T*> EvenlySpaced(const std::vector<T>& items, size_t most) {
  std::vector<const T*> drawn;
  const size_t step = std::max<size_t>((items.size() + most - 1) / most, 1);
  for (size_t i = 0; i < items.size(); i += step) drawn.push_back(&items[i]);
  if (!items.empty() && drawn.back() != &items.back()) drawn.push_back(&items.back());
  return drawn;
}

}  // namespace zorlan::ui
