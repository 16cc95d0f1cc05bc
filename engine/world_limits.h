#pragma once
// The sizes a world, its entrepreneur lattice and a generation can take, named once for every
// reader of them: the start-up, the world file, the runner and the windows.
namespace zorlan {

struct Limits {
  int min;  // inclusive
  int max;  // inclusive
  constexpr bool Holds(int value) const { return value >= min && value <= max; }
};

constexpr Limits kWorldRowLimits{5, 50};
constexpr Limits kWorldColumnLimits{5, 40};
constexpr int kMaxPlayers = kWorldRowLimits.max * kWorldColumnLimits.max;
constexpr Limits kEntrepreneurColumnLimits{3, 19};  // EntrepreneurColumns
constexpr Limits kEntrepreneurRowLimits{3, 24};     // EntrepreneurRows
constexpr Limits kGapLimits{1, 4};                  // GapX and GapY: client cells before each entrepreneur
constexpr Limits kIterationLimits{1, 8};            // iterations of a generation

// The world a lattice spans, (gap + 1) cells per entrepreneur each way, fits the largest world.
constexpr bool LatticeFitsLargestWorld(int columns, int rows, int gapX, int gapY) {
  return (gapX + 1) * columns <= kWorldColumnLimits.max && (gapY + 1) * rows <= kWorldRowLimits.max;
}

}  // namespace zorlan
