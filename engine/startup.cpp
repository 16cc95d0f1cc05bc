#include "engine/startup.h"

#include <algorithm>

#include "engine/option_changes.h"
#include "games/game_analysis.h"
#include "strategies/strategy_library.h"

namespace zorlan {

namespace {

constexpr uint16_t kDefaultShare = kActiveBit + 200;  // Active, 20.0 %
constexpr int kSharedEntries[] = {1, 2, 3, 4, 6};

}  // namespace

void ApplyDefaults(PopulationStore& s) {
  // Program start: every field at the start-up value its declaration gives (no population, no
  // lattice, no run), then what is derived from them: the game of the default matrix and the
  // built-in library with its shares. The generator and its seed mode are the process's, not
  // a setting.
  const Random random = s.random;
  s = PopulationStore{};
  s.random = random;
  for (OptionHome home : {OptionHome::kModeSection, OptionHome::kSeedSection, OptionHome::kNeighbourhoodCode,
                          OptionHome::kUpdatingSection})
    StartUpOptionsIn(s, home);  // the options word carries the others' start-up values
  SetEntries(s.matrix, 1, 3, 1, 1, 4, 0, 3, 1);
  DeriveGameAnalysis(s);
  InitBuiltInLibrary(s.library);
  for (int entry : kSharedEntries) s.library.portionWord[entry] = kDefaultShare;
}

PopulationStore StartUpStore(std::optional<uint32_t> fixedSeed) {
  PopulationStore s;
  s.random.fixedSeed = fixedSeed;
  ApplyDefaults(s);
  return s;
}

WorldSize BuildEntrepreneurLattice(PopulationStore& s) {
  // Held to the ranges of the large worlds, so that every index below stays inside the
  // lattice whatever the caller passes.
  Lattice& l = s.lattice;
  const auto hold = [](int16_t& value, Limits limits) {
    value = static_cast<int16_t>(std::clamp<int>(value, limits.min, limits.max));
  };
  hold(l.columns, kLargeWorlds.entrepreneurColumns);
  hold(l.rows, kLargeWorlds.entrepreneurRows);
  hold(l.gapX, kLargeWorlds.gaps);
  hold(l.gapY, kLargeWorlds.gaps);
  const int gapX = l.gapX, gapY = l.gapY;
  const int wc = (gapX + 1) * l.columns;
  const int wr = (gapY + 1) * l.rows;
  l.flags.assign(wr * wc + 1, 0);
  l.neighbours.assign(wr * wc + 1, SlotRow{});
  auto idx = [wc](int row, int col) { return row * wc + col + 1; };

  for (int r = gapY - 1; r <= wr - 1; r += gapY + 1) {
    for (int c = gapX - 1; c <= wc - 1; c += gapX + 1) {
      const int p = idx(r, c);
      l.flags[p] = 1;
      SlotRow& n = l.neighbours[p];
      n[24] = p;
      int rN = r - gapY - 1, rS = r + gapY + 1, cW = c - gapX - 1, cE = c + gapX + 1;
      if (rN < 0) rN = wr - 2;
      if (rS > wr - 1) rS = gapY - 1;
      if (cW < 0) cW = wc - 2;
      if (cE > wc - 1) cE = gapX - 1;
      n[0] = idx(rN, c);
      n[1] = idx(rN, cE);
      n[2] = idx(r, cE);
      n[3] = idx(rS, cE);
      n[12] = idx(rS, c);
      n[13] = idx(rS, cW);
      n[14] = idx(r, cW);
      n[15] = idx(rN, cW);
    }
  }
  l.fromLattice = true;
  l.worldRows = static_cast<int16_t>(wr);
  l.worldColumns = static_cast<int16_t>(wc);
  return {wr, wc};
}

void BuildEmptyLattice(PopulationStore& s, WorldSize size) {
  Lattice& l = s.lattice;
  const size_t players = static_cast<size_t>(size.rows) * static_cast<size_t>(size.columns);
  l.flags.assign(players + 1, 0);
  l.neighbours.clear();  // nobody has lattice neighbours: a row per player would be all zeros
  l.worldRows = s.nextWorldRows = static_cast<int16_t>(size.rows);
  l.worldColumns = s.nextWorldColumns = static_cast<int16_t>(size.columns);
  l.fromLattice = false;
}

}  // namespace zorlan
