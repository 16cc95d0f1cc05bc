#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "engine/number_text.h"
#include "engine/numeric_settings.h"
#include "engine/option_changes.h"
#include "engine/program_version.h"
#include "engine/startup.h"
#include "files/genome_fields.h"
#include "files/text_encoding.h"
#include "files/world_layout.h"

namespace zorlan {

namespace {

// Packs both flags into one digit 0..3: irregular0 counts 1 and irregular1 counts 2, so irregular1
// alone gives 2.
int IrregularValue(const StrategyRecord& r) { return r.irregular0 + 2 * r.irregular1; }

// To be called only when HasWorldLattice holds, since the reader refuses a lattice that makes a
// world of another size.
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
    // Ends a line after 25 players and after the last one: 30 players give lines of 25 and 5. At
    // exactly 50 both conditions meet at once, so no empty line follows, which the reader would
    // take for the start of a section.
    if (p % kIrregularsPerLine == 0 || p == s.playerCount) {
      out.Line(line);
      line.clear();
    }
  }
  for (const StrategyRecord& r : s.library.entries) line += PlainNumber(IrregularValue(r));
  out.Line(line);
}

// "[Programa]": a note of who wrote the file. A reader of the layout before the sections stops
// at the strategy records, and every reader since skips a section it does not take.
void WriteProgramSection(TextLines& out) {
  out.Line();
  out.Line(kProgramSection);
  out.Line(std::string("Zorlan ") + ProgramVersion());
}

// "[Empresarios]": the lattice, rebuilt when it has the world's size.
bool ReadLatticeSection(FieldReader& r, PopulationStore& w) {
  LatticeShape l;
  const auto columns = ReadBounded(r, "EntrepreneurColumns", Width::I16, kLargeWorlds.entrepreneurColumns);
  const auto rows = columns ? ReadBounded(r, "EntrepreneurRows", Width::I16, kLargeWorlds.entrepreneurRows) : std::nullopt;
  const auto gapX = rows ? ReadBounded(r, "GapX", Width::I16, kLargeWorlds.gaps) : std::nullopt;
  const auto gapY = gapX ? ReadBounded(r, "GapY", Width::I16, kLargeWorlds.gaps) : std::nullopt;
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
  // Sized by player number, with index 0 unused. A refused digit among the strategies must not
  // leave the players changed, so both lists are complete before either is stored.
  std::vector<uint8_t> players(w.playerCount + 1);
  for (int p = 1; p <= w.playerCount; ++p) {
    const auto v = ReadBounded(r, "IrregularBits of player " + std::to_string(p), Width::U8, {0, 3});
    if (!v) return false;
    players[p] = static_cast<uint8_t>(*v);
  }
  std::array<uint8_t, kLibrarySize> entries{};
  // All entries are read, although only the named ones are stored, so that the reader ends behind
  // the whole section.
  for (int k = 0; k < kLibrarySize; ++k) {
    const auto v = ReadBounded(r, "the Irregular flags of strategy " + std::to_string(k), Width::U8, {0, 3});
    if (!v) return false;
    entries[k] = static_cast<uint8_t>(*v);
  }
  for (int p = 1; p <= w.playerCount; ++p) w.genome[Current][p].irregularBits = players[p];
  for (int k = 0; k < namedEntries; ++k) {
    // Undoes IrregularValue: 3 sets both flags, 2 only irregular1. The range check to 0..3 keeps
    // the shifted value at 0 or 1.
    w.library.entries[k].irregular0 = entries[k] & 1;
    w.library.entries[k].irregular1 = entries[k] >> 1;
  }
  return true;
}

// Every float as the shortest digits that read back as the same float, so that a run goes on
// with the very values it had.
std::string ExactNumber(float x) {
  // The sign is written separately, a blank standing for plus, and the digits come from the
  // absolute value. The closing blank parts the number from the next one on the line.
  std::string out(1, x < 0 ? '-' : ' ');
  out += ShortestText(std::fabs(x));
  out += ' ';
  return out;
}

const char* const kGroupNames[2] = {"clients", "entrepreneurs"};

// "[Semilla]": the fixed seed (-1: from the clock), the GenerationCounter, the CoopCheckPeriod,
// the three settings the rest of the file loses ("Si Sen", "Play only 0 or 1", RecordMode),
// the cooperation samples 1..100 of each group, then the name of the seed scheme between
// quotes; a section that ends before the name was written by a program that had only the sum.
// The Previous genomes are not needed: a generation snapshots every Current genome before it
// reads one.
void WriteSeedSection(TextLines& out, const RunPosition& p) {
  out.Line();
  out.Line(kSeedSection);
  out.Line(PlainNumber(p.fixedSeed ? static_cast<int64_t>(*p.fixedSeed) : -1));
  out.Line(PlainNumber(p.generation));
  out.Line(PlainNumber(p.coopCheckPeriod));
  out.Line(PlainNumber(p.siSen ? 1 : 0), PlainNumber(p.playOnly0or1 ? 1 : 0), PlainNumber(p.recordMode));
  for (const auto& group : p.cooperationSamples) {
    std::string line;
    for (int k = 1; k < static_cast<int>(group.size()); ++k) {
      line += ExactNumber(group[k]);
      if (k % kSamplesPerLine == 0) out.Line(std::exchange(line, {}));
    }
  }
  out.Line(DoubleQuoted(SeedSchemeName(p.seedScheme)));
}

std::optional<SeedScheme> ReadSeedScheme(FieldReader& r) {
  if (r.AtEnd() || r.AtBlankLine()) return SeedScheme::Sum;
  const auto name = r.String("the seed scheme");
  if (!name) return std::nullopt;
  const auto scheme = SeedSchemeNamed(name->text);
  if (!scheme)
    return r.Refuse(r.FieldLine(), "the seed scheme " + QuotedInput(name->text) + " is none of \"" +
                                       std::string(SeedSchemeName(SeedScheme::Sum)) + "\" and \"" +
                                       std::string(SeedSchemeName(SeedScheme::SplitMix64)) + "\"");
  return scheme;
}

// Nullopt means the field was refused, false means it held 0. Callers test for a value, not for
// true, so a flag that is off does not stop their chain.
std::optional<bool> ReadFlag(FieldReader& r, const char* field) {
  const auto v = ReadBounded(r, field, Width::U8, {0, 1});
  if (!v) return std::nullopt;
  return *v == 1;
}

// An option's flag, named by its caption between double quotes.
std::optional<bool> ReadOptionFlag(FieldReader& r, const char* caption) {
  const std::string field = DoubleQuoted(caption);
  return ReadFlag(r, field.c_str());
}

bool ReadSeedSection(FieldReader& r, std::optional<RunPosition>& position) {
  RunPosition p;
  // Each number held to what the option that sets it takes (-1: the clock), the period to what
  // every earlier program could save.
  const auto seed = r.ExactWhole("FixedSeed", -1, UINT32_MAX);
  const auto generation = seed ? r.ExactWhole("GenerationCounter", 0, INT32_MAX) : std::nullopt;
  const auto period = generation ? r.ExactWhole("CoopCheckPeriod", static_cast<int64_t>(kCheckPeriodInFiles.lowest),
                                                static_cast<int64_t>(kCheckPeriodInFiles.highest))
                                 : std::nullopt;
  const auto siSen = period ? ReadOptionFlag(r, kIndexChecks[2].caption) : std::nullopt;
  const auto pure = siSen ? ReadOptionFlag(r, RowOf(&SimulationOptions::playOnly0or1).caption) : std::nullopt;
  const auto recordMode = pure ? ReadBounded(r, "RecordMode", Width::U8, {0, 1}) : std::nullopt;
  if (!recordMode) return false;
  if (*seed >= 0) p.fixedSeed = static_cast<uint32_t>(*seed);
  p.generation = *generation;
  p.coopCheckPeriod = static_cast<int16_t>(*period);
  p.siSen = *siSen;
  p.playOnly0or1 = *pure;
  p.recordMode = static_cast<uint8_t>(*recordMode);
  for (int group = 0; group < 2; ++group)
    for (int k = 1; k < static_cast<int>(p.cooperationSamples[group].size()); ++k) {
      const auto v = ReadBoundedFloat(r, "cooperation sample " + std::to_string(k) + " of the " + kGroupNames[group],
                                      -kLargestValue, kLargestValue, kLargestRange);
      if (!v) return false;
      p.cooperationSamples[group][k] = *v;
    }
  const auto scheme = ReadSeedScheme(r);
  if (!scheme) return false;
  p.seedScheme = *scheme;
  position = p;
  return true;
}

// "[Modo]": the options of who plays whom, one flag each in the order of the options' table.
void WriteModeSection(TextLines& out, const SimulationOptions& o) {
  out.Line();
  out.Line(kModeSection);
  std::string flags;
  for (const OptionRow& row : kOptionRows)
    if (row.home == OptionHome::kModeSection) flags += PlainNumber(o.*row.member ? 1 : 0);
  out.Line(flags);
}

bool ReadModeSection(FieldReader& r, SimulationOptions& o) {
  SimulationOptions read = o;
  for (const OptionRow& row : kOptionRows) {
    if (row.home != OptionHome::kModeSection) continue;
    const auto flag = ReadOptionFlag(r, row.caption);
    if (!flag) return false;
    read.*row.member = *flag;
  }
  o = read;
  return true;
}

// A rule the options word has no bit for, kept in its own section with the one number it
// takes: "[Fermi]" its noise K, "[Muerte-Nacimiento]" its selection strength w.
struct RuleSection {
  std::string_view name;
  TransitionRule rule;
  const NumberSetting* setting;
  float SimulationParameters::*value;
};
constexpr RuleSection kRuleSections[] = {
    {kFermiSection, TransitionRule::kFermi, &kNoiseSetting, &SimulationParameters::noise},
    {kDeathBirthSection, TransitionRule::kDeathBirth, &kSelectionSetting, &SimulationParameters::selection},
};

bool& RuleCheck(SimulationOptions& o, const RuleSection& section) {
  return o.ruleChecks[static_cast<int>(section.rule)];
}

// The rule's check and its number, written only when either differs from a new world's, so
// that other worlds keep the bytes of programs before the rule. Programs before it skip the
// section and run the options word's rule.
void WriteRuleSection(TextLines& out, const PopulationStore& s, const RuleSection& section) {
  const bool checked = s.settings.options.ruleChecks[static_cast<int>(section.rule)];
  const float value = s.parameters.*section.value;
  if (!checked && value == section.setting->startUp) return;
  out.Line();
  out.Line(section.name);
  out.Line(PlainNumber(checked ? 1 : 0));
  out.Line(ExactNumber(value));
}

bool SkipSection(FieldReader& r);

// Lines after the number are a later program's and are skipped.
bool ReadRuleSection(FieldReader& r, PopulationStore& w, const RuleSection& section) {
  const NumberSetting& setting = *section.setting;
  const auto checked = ReadOptionFlag(r, RowOf(section.rule).caption);
  const auto value = checked ? r.Float(setting.name) : std::nullopt;
  if (!value) return false;
  if (!Takes(setting, *value)) {
    r.Refuse(r.FieldLine(), std::string(setting.name) + " is" + ShownInFile(*value) + " but must be " +
                                RangeText(setting.range) + " and finite");
    return false;
  }
  RuleCheck(w.settings.options, section) = *checked;
  w.parameters.*section.value = *value;
  return SkipSection(r);
}

const RuleSection* RuleSectionNamed(std::string_view name) {
  for (const RuleSection& section : kRuleSections)
    if (section.name == name) return &section;
  return nullptr;
}

// "[Secuencial]": "Players update one at a time in random order", written only when it is on,
// so that every other world keeps the bytes of programs before the option; those programs skip
// it and update in lock-step. Lines after the flag are a later program's and are skipped.
void WriteUpdatingSection(TextLines& out, const SimulationOptions& o) {
  if (!o.sequentialUpdating) return;
  out.Line();
  out.Line(kUpdatingSection);
  out.Line(PlainNumber(1));
}

bool ReadUpdatingSection(FieldReader& r, SimulationOptions& o) {
  const auto on = ReadOptionFlag(r, RowOf(&SimulationOptions::sequentialUpdating).caption);
  if (!on) return false;
  o.sequentialUpdating = *on;
  return SkipSection(r);
}

// The lines of a section nobody here knows, up to the empty line before the next one.
bool SkipSection(FieldReader& r) {
  // Stops in front of the empty line without consuming it, because ReadSections expects to find it
  // there.
  while (!r.AtEnd() && !r.AtBlankLine())
    if (!r.Line("a line of a section")) return false;
  return true;
}

}  // namespace

bool HasWorldLattice(const PopulationStore& s) {
  if (!s.worldLattice) return false;
  const LatticeShape& l = *s.worldLattice;
  // Uses the size rule of ReadLatticeSection, so a lattice written under this test passes that
  // comparison on loading.
  return (l.gapY + 1) * l.rows == s.worldRows && (l.gapX + 1) * l.columns == s.worldColumns &&
         LatticePlayerCount(s) == s.playerCount;
}

void StartUpSectionSettings(PopulationStore& s) {
  StartUpOptionsIn(s, OptionHome::kModeSection);
  StartUpOptionsIn(s, OptionHome::kUpdatingSection);
  for (const RuleSection& section : kRuleSections) {
    RuleCheck(s.settings.options, section) = false;
    s.parameters.*section.value = section.setting->startUp;
  }
}

void WriteSections(TextLines& out, const PopulationStore& s) {
  if (HasWorldLattice(s)) WriteLatticeSection(out, *s.worldLattice);
  WriteIrregularSection(out, s);
  WriteSeedSection(out, PositionOf(s));
  WriteProgramSection(out);
  WriteModeSection(out, s.settings.options);
  for (const RuleSection& section : kRuleSections) WriteRuleSection(out, s, section);
  WriteUpdatingSection(out, s.settings.options);
}

bool ReadSections(FieldReader& r, PopulationStore& w, int namedEntries, std::optional<RunPosition>& position) {
  std::set<std::string, std::less<>> seen;
  while (!r.AtEnd()) {
    if (!r.AtBlankLine()) {
      const auto line = r.Line("an empty line");
      r.Refuse(r.FieldLine(), "expected an empty line before a section, but found " + QuotedInput(*line));
      return false;
    }
    const auto name = r.Line("an empty line") ? r.Line("the name of a section") : std::nullopt;
    if (!name) return false;
    // A second copy of a section would silently replace what the first gave.
    if (!seen.emplace(*name).second) {
      r.Refuse(r.FieldLine(), "the section " + QuotedInput(*name) + " comes a second time");
      return false;
    }
    const RuleSection* rule = RuleSectionNamed(*name);
    const bool taken = *name == kLatticeSection     ? ReadLatticeSection(r, w)
                       : *name == kIrregularSection ? ReadIrregularSection(r, w, namedEntries)
                       : *name == kSeedSection      ? ReadSeedSection(r, position)
                       : *name == kModeSection      ? ReadModeSection(r, w.settings.options)
                       : rule                       ? ReadRuleSection(r, w, *rule)
                       : *name == kUpdatingSection  ? ReadUpdatingSection(r, w.settings.options)
                                                    : SkipSection(r);
    if (!taken) return false;
  }
  return true;
}

}  // namespace zorlan
