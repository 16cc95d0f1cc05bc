#include "engine/number_text.h"
#include "engine/startup.h"
#include "files/genome_fields.h"
#include "files/world_layout.h"

namespace zorlan {

namespace {

int IrregularValue(const StrategyRecord& r) { return r.irregular0 + 2 * r.irregular1; }

void WriteLatticeSection(TextLines& out, const LatticeShape& l) {
  out.Line();
  out.Line(kLatticeSection);
  out.Line(PlainNumber(l.columns), PlainNumber(l.rows), PlainNumber(l.gapX), PlainNumber(l.gapY));
}

void WriteIrregularSection(TextLines& out, const PopulationStore& s) {
  out.Line();
  out.Line(kIrregularSection);
  std::string line;
  for (int p = 1; p <= s.playerCount; ++p) {
    line += PlainNumber(s.genome[Current][p].irregularBits);
    if (p % kIrregularsPerLine == 0 || p == s.playerCount) {
      out.Line(line);
      line.clear();
    }
  }
  for (const StrategyRecord& r : s.library.entries) line += PlainNumber(IrregularValue(r));
  out.Line(line);
}

// "[Empresarios]": the lattice, rebuilt when it has the world's size.
bool ReadLatticeSection(FieldReader& r, PopulationStore& w) {
  LatticeShape l;
  const auto columns = ReadBounded(r, "EntrepreneurColumns", Width::I16, kEntrepreneurColumnLimits);
  const auto rows = columns ? ReadBounded(r, "EntrepreneurRows", Width::I16, kEntrepreneurRowLimits) : std::nullopt;
  const auto gapX = rows ? ReadBounded(r, "GapX", Width::I16, kGapLimits) : std::nullopt;
  const auto gapY = gapX ? ReadBounded(r, "GapY", Width::I16, kGapLimits) : std::nullopt;
  if (!gapY) return false;
  l.columns = static_cast<int16_t>(*columns);
  l.rows = static_cast<int16_t>(*rows);
  l.gapX = static_cast<int16_t>(*gapX);
  l.gapY = static_cast<int16_t>(*gapY);
  const int latticeRows = (l.gapY + 1) * l.rows, latticeColumns = (l.gapX + 1) * l.columns;
  if (latticeRows != w.worldRows || latticeColumns != w.worldColumns) {
    r.Refuse(r.FieldLine(), "the entrepreneur lattice makes a world of " + std::to_string(latticeRows) + " x " +
                                std::to_string(latticeColumns) + ", not the file's " + std::to_string(w.worldRows) +
                                " x " + std::to_string(w.worldColumns));
    return false;
  }
  static_cast<LatticeShape&>(w.lattice) = l;
  BuildEntrepreneurLattice(w);
  w.nextWorldRows = w.worldRows;
  w.nextWorldColumns = w.worldColumns;
  InstallLattice(w);
  return true;
}

// "[Irregulares]": the players' IrregularBits, then the library entries'.
bool ReadIrregularSection(FieldReader& r, PopulationStore& w, int namedEntries) {
  std::vector<uint8_t> players(w.playerCount + 1);
  for (int p = 1; p <= w.playerCount; ++p) {
    const auto v = ReadBounded(r, "IrregularBits of player " + std::to_string(p), Width::U8, {0, 3});
    if (!v) return false;
    players[p] = static_cast<uint8_t>(*v);
  }
  std::array<uint8_t, kLibrarySize> entries{};
  for (int k = 0; k < kLibrarySize; ++k) {
    const auto v = ReadBounded(r, "the Irregular flags of strategy " + std::to_string(k), Width::U8, {0, 3});
    if (!v) return false;
    entries[k] = static_cast<uint8_t>(*v);
  }
  for (int p = 1; p <= w.playerCount; ++p) w.genome[Current][p].irregularBits = players[p];
  for (int k = 0; k < namedEntries; ++k) {
    w.library.entries[k].irregular0 = entries[k] & 1;
    w.library.entries[k].irregular1 = entries[k] >> 1;
  }
  return true;
}

// The lines of a section nobody here knows, up to the empty line before the next one.
bool SkipSection(FieldReader& r) {
  while (!r.AtEnd() && !r.AtBlankLine())
    if (!r.Line("a line of a section")) return false;
  return true;
}

}  // namespace

bool HasWorldLattice(const PopulationStore& s) {
  if (!s.worldLattice) return false;
  const LatticeShape& l = *s.worldLattice;
  return (l.gapY + 1) * l.rows == s.worldRows && (l.gapX + 1) * l.columns == s.worldColumns &&
         LatticePlayerCount(s) == s.playerCount;
}

void WriteSections(TextLines& out, const PopulationStore& s) {
  if (HasWorldLattice(s)) WriteLatticeSection(out, *s.worldLattice);
  WriteIrregularSection(out, s);
}

bool ReadSections(FieldReader& r, PopulationStore& w, int namedEntries) {
  while (!r.AtEnd()) {
    if (!r.AtBlankLine()) {
      const auto line = r.Line("an empty line");
      r.Refuse(r.FieldLine(), "expected an empty line before a section, but found \"" + std::string(*line) + "\"");
      return false;
    }
    const auto name = r.Line("an empty line") ? r.Line("the name of a section") : std::nullopt;
    if (!name) return false;
    const bool taken = *name == kLatticeSection     ? ReadLatticeSection(r, w)
                       : *name == kIrregularSection ? ReadIrregularSection(r, w, namedEntries)
                                                    : SkipSection(r);
    if (!taken) return false;
  }
  return true;
}

}  // namespace zorlan
