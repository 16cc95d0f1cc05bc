#pragma once
// The points a chart of a long run draws: at most so many, evenly spaced from the first, and the
// last one always, so that the chart spans the whole run however long.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace zorlan::ui {

template <class T>
std::vector<const T*> EvenlySpaced(const std::vector<T>& items, size_t most) {
  std::vector<const T*> drawn;
  const size_t step = std::max<size_t>((items.size() + most - 1) / most, 1);
  for (size_t i = 0; i < items.size(); i += step) drawn.push_back(&items[i]);
  if (!items.empty() && drawn.back() != &items.back()) drawn.push_back(&items.back());
  return drawn;
}

}  // namespace zorlan::ui
