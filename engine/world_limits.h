#pragma once
// The sizes a world, its entrepreneur lattice and a generation can take, named once for every
// reader of them: the start-up, the world file, the runner and the windows.
namespace zorlan {

struct Limits {
  int min;  // inclusive
  int max;  // inclusive
  constexpr bool Holds(int value) const { return value >= min && value <= max; }
};

// One set of world sizes: the world's rows and columns, and the lattices whose world fits them.
struct WorldLimits {
  Limits rows;
  Limits columns;
  Limits entrepreneurColumns;  // EntrepreneurColumns
  Limits entrepreneurRows;     // EntrepreneurRows
  Limits gaps;                 // GapX and GapY: client cells before each entrepreneur
  constexpr int MaxPlayers() const { return rows.max * columns.max; }
  constexpr bool HoldsWorld(int worldRows, int worldColumns) const {
    return rows.Holds(worldRows) && columns.Holds(worldColumns);
  }
  // The counts and gaps are in range.
  constexpr bool HoldsLattice(int latticeColumns, int latticeRows, int gapX, int gapY) const {
    return entrepreneurColumns.Holds(latticeColumns) && entrepreneurRows.Holds(latticeRows) && gaps.Holds(gapX) &&
           gaps.Holds(gapY);
  }
  // The world a lattice spans, (gap + 1) cells per entrepreneur each way, fits the largest world.
  constexpr bool LatticeFits(int latticeColumns, int latticeRows, int gapX, int gapY) const {
    return (gapX + 1) * latticeColumns <= columns.max && (gapY + 1) * latticeRows <= rows.max;
  }
};

// The usual worlds: the main window's bars, the runner's default world and every world file
// of them.
constexpr WorldLimits kUsualWorlds{{5, 50}, {5, 40}, {3, 19}, {3, 24}, {1, 4}};
// The large worlds the runner (--size, a large --lattice), the world files and the Python
// module take: up to 2048 x 2048, any lattice whose world fits, or no entrepreneurs at all.
constexpr WorldLimits kLargeWorlds{{5, 2048}, {5, 2048}, {3, 1024}, {3, 1024}, {1, 4}};

constexpr Limits kIterationLimits{1, 8};  // iterations of a generation

}  // namespace zorlan
