#include <algorithm>
#include <vector>

#include "engine/neighbourhoods.h"
#include "engine/number_text.h"
#include "engine/option_changes.h"
#include "engine/options_word.h"
#include "engine/startup.h"
#include "engine/updating.h"
#include "files/genome_fields.h"
#include "files/text_encoding.h"
#include "files/world_file.h"
#include "files/world_layout.h"
#include "games/game_analysis.h"
#include "strategies/field_ranges.h"

namespace zorlan {

// The runner takes every pay-off a world file holds.
static_assert(kPayoffSetting.range.lowest == -kLargestValue && kPayoffSetting.range.highest == kLargestValue);

namespace {

constexpr uint8_t kUnusedCodeBits = 64 | 128;
// The numbers of a player record (SearchByte, both Egos' points, the four packed words, the
// NeighbourMask and six colour bytes): a record takes at least a character for each.
constexpr size_t kPlayerRecordFields = 24;

// The Previous genome every player gets on loading, and the scratch player's genome.
Genome LoadedBaseline() {
  Genome g;
  g.searchByte = kEmptyCellByte;
  g.ego = {ResponsePoints{0, 25, 25, 75, 75, 100}, ResponsePoints{0, 25, 25, 75, 75, 100}};
  g.senValC = 1;
  g.functionColour = {255, 255, 255};
  g.bugColour = {1, 1, 1};
  return g;
}

// For a reader of several fields: a refused field fails it.
bool Rejected(std::nullopt_t) { return false; }

// A loaded world has no entrepreneurs: its lattice has every flag 0, and "Start" makes a
// world of the loaded size with it until a lattice bar is moved.
void InstallEmptyLattice(PopulationStore& w) {
  BuildEmptyLattice(w, {w.worldRows, w.worldColumns});
  InstallLattice(w);
}

std::string PlayerName(int p) { return "player " + std::to_string(p); }
std::string StrategyName(int k) { return "strategy " + std::to_string(k); }

class WorldParser {
 public:
  WorldParser(std::string_view text, PopulationStore& w) : r_(text), w_(w) {}

  // The chain stops at the first part that fails, which keeps that part's error as the one
  // reported.
  bool WorldPart() { return Size() && Game() && Neighbourhood() && Options() && Players(); }
  // The library when the strategy section reads whole; `named` = entries the file named.
  bool Strategies(StrategyLibrary& library, int& named);
  // The records after the first "Sin_Nombre", read to reach the sections behind them.
  bool SkipUnnamed(int named);
  bool Sections(int named, std::optional<RunPosition>& position) { return ReadSections(r_, w_, named, position); }
  const FieldReader& Reader() const { return r_; }

 private:
  std::optional<float> Bounded(const FieldName& field, float min, float max, const char* range) {
    return ReadBoundedFloat(r_, field, min, max, range);
  }
  bool Size();
  bool Game();
  bool Neighbourhood();
  bool Options();
  bool Players();
  bool PlayerRecord(int p, Genome& g);
  bool Record(int k, StrategyRecord& record, uint16_t& portionWord);
  bool Percentages(const std::string& owner, std::initializer_list<std::pair<float*, const char*>> fields);

  FieldReader r_;
  PopulationStore& w_;
};

bool WorldParser::Size() {
  const auto columns = ReadBounded(r_, "WorldColumns", Width::I16, kLargeWorlds.columns);
  const auto rows = columns ? ReadBounded(r_, "WorldRows", Width::I16, kLargeWorlds.rows) : std::nullopt;
  if (!rows) return false;
  w_.worldColumns = static_cast<int16_t>(*columns);
  w_.worldRows = static_cast<int16_t>(*rows);
  w_.playerCount = *columns * *rows;
  return true;
}

bool WorldParser::Game() {
  // File order T1, R1, P1, S1, T2, R2, P2, S2.
  PayoffMatrix& m = w_.matrix;
  // The list fixes the reading order; each value is stored through its pointer as soon as it
  // passes.
  const std::pair<float*, const char*> payoffs[] = {{&m.T[0], "T1"}, {&m.R[0], "R1"}, {&m.P[0], "P1"}, {&m.S[0], "S1"},
                                                    {&m.T[1], "T2"}, {&m.R[1], "R2"}, {&m.P[1], "P2"}, {&m.S[1], "S2"}};
  for (auto [entry, name] : payoffs) {
    const auto v = Bounded(name, -kLargestValue, kLargestValue, kLargestRange);
    if (!v) return false;
    *entry = *v;
  }
  // The analysis is derived from the matrix, so all eight pay-offs must be in place first.
  DeriveGameAnalysis(w_);
  SimulationParameters& p = w_.parameters;
  const std::pair<float*, const char*> thresholds[] = {{&p.minSurviveGeneration, "MinSurviveGeneration"},
                                                       {&p.minReproduce, "MinReproduce"},
                                                       {&p.minSurviveToday, "MinSurviveToday"},
                                                       {&p.mutationFrequency, "MutationFrequency"}};
  for (auto [value, name] : thresholds) {
    const auto v = Bounded(name, -kLargestValue, kLargestValue, kLargestRange);
    if (!v) return false;
    *value = *v;
  }
  const auto gameIndex = r_.Integer("GameIndex", Width::I16);
  if (!gameIndex) return false;
  w_.gameIndex = static_cast<int16_t>(*gameIndex);
  return true;
}

// Reads the two codes and three numbers that must agree with them. The codes are stored at once,
// because the count is checked against the selected one; the three numbers are stored only after
// the checks between them.
bool WorldParser::Neighbourhood() {
  Settings& st = w_.settings;
  for (auto [code, name] : {std::pair{&st.neighbourhoodInForce, "NeighbourhoodCode in force"},
                            std::pair{&st.neighbourhoodSelected, "NeighbourhoodCode selected"}}) {
    const auto v = r_.Integer(name, Width::U8);
    if (!v) return false;
    if (*v & kUnusedCodeBits)
      return Rejected(
          r_.Refuse(r_.FieldLine(), std::string(name) + " is " + std::to_string(*v) + ", which has bit 6 or 7 set"));
    // With at least one played slot the neighbour count checked below cannot be 0.
    if (PlayedSlots(static_cast<uint8_t>(*v)).empty())
      return Rejected(r_.Refuse(r_.FieldLine(),
                                std::string(name) + " is " + std::to_string(*v) + ", which plays no neighbour slot"));
    *code = static_cast<uint8_t>(*v);
  }
  const auto pairLength = r_.Integer("PairMemoryLength", Width::U8);
  const auto reserve = pairLength ? ReadBounded(r_, "RepeatReserve", Width::U8, {1, kSlotCount}) : std::nullopt;
  // The reserve can be judged only once NeighbourCount is known, so its line is noted before the
  // next read, for the message.
  const int reserveLine = r_.FieldLine();
  const auto count = reserve ? r_.Integer("NeighbourCount", Width::U8) : std::nullopt;
  if (!count) return false;
  // Each played slot stands for two neighbours: a selected code that plays 4 slots needs a
  // NeighbourCount of 8. The code in force takes no part in this check.
  const int played = static_cast<int>(PlayedSlots(st.neighbourhoodSelected).size());
  if (*count != 2 * played)
    return Rejected(r_.Refuse(r_.FieldLine(), "NeighbourCount is " + std::to_string(*count) +
                                                  " but NeighbourhoodCode " + std::to_string(st.neighbourhoodSelected) +
                                                  " plays " + std::to_string(2 * played) + " neighbours"));
  // A reserve equal to the count still passes.
  if (*reserve > *count)
    return Rejected(r_.Refuse(reserveLine, "RepeatReserve is " + std::to_string(*reserve) +
                                               " but must not exceed NeighbourCount " + std::to_string(*count)));
  st.pairMemoryLength = static_cast<uint8_t>(*pairLength);
  st.repeatReserve = static_cast<uint8_t>(*reserve);
  st.neighbourCount = static_cast<uint8_t>(*count);
  return true;
}

bool WorldParser::Options() {
  const auto word = r_.Float("OptionsWord");
  if (!word) return false;
  // Written as a negated range so that a NaN would be refused too, since every comparison with it
  // is false. The upper end is open: 131071.5 passes, 131072 does not.
  if (!(*word >= 0 && *word < 131072))
    return Rejected(
        r_.Refuse(r_.FieldLine(), "OptionsWord is" + ShownInFile(*word) + " but must lie in 0 <= w < 131072"));
  w_.settings.optionsWord = *word;
  return true;
}

bool WorldParser::PlayerRecord(int p, Genome& g) {
  const std::string owner = PlayerName(p);
  if (!ReadGenomeHead(r_, owner, g)) return false;
  const auto mask = r_.Integer({"NeighbourMask of ", owner}, Width::I32);
  if (!mask) return false;
  g.neighbourMask = *mask;
  return ReadColours(r_, owner, g);
}

// The header's size is believed only as far as the text can hold it: a short file may declare
// a world of millions of players. The genomes grow as their records arrive (room is made for
// as many as the text left can hold), and the world's arrays are made once every record read.
bool WorldParser::Players() {
  const int n = w_.playerCount;
  const Genome baseline = LoadedBaseline();
  std::vector<Genome> current;
  current.reserve(std::min<size_t>(n, r_.Left() / kPlayerRecordFields) + 1);
  current.push_back(baseline);
  for (int p = 1; p <= n; ++p)
    if (!PlayerRecord(p, current.emplace_back())) return false;
  AllocatePopulation(w_, n);
  InstallEmptyLattice(w_);
  w_.genome[Current].swap(current);
  std::fill(w_.genome[Previous].begin() + 1, w_.genome[Previous].end(), baseline);
  w_.genome[Previous][0].functionColour = baseline.functionColour;
  w_.genome[Previous][0].bugColour = baseline.bugColour;
  return true;
}

bool WorldParser::Percentages(const std::string& owner, std::initializer_list<std::pair<float*, const char*>> fields) {
  for (auto [value, name] : fields) {
    const auto v = Bounded({name, " of ", owner}, kRecordPercentRange.lowest, kRecordPercentRange.highest,
                           RangeText(kRecordPercentRange).c_str());
    if (!v) return false;
    *value = *v;
  }
  return true;
}

// The twelve lines after a strategy's name.
bool WorldParser::Record(int k, StrategyRecord& record, uint16_t& portionWord) {
  const std::string owner = StrategyName(k);
  const auto portion = r_.Integer({"PortionWord of ", owner}, Width::I16);
  if (!portion) return false;
  // Three tests: no negative word, no bit outside the share and Active bits, and a share of at
  // most 1000. An active strategy with share 600 is stored as 600 + 1024 = 1624, and masking gives
  // the 600 back.
  if (*portion < 0 || (*portion & ~(kPortionMask | kActiveBit)) || (*portion & kPortionMask) > 1000)
    return Rejected(r_.Refuse(r_.FieldLine(), "PortionWord of " + owner + " is " + std::to_string(*portion) +
                                                  " but must be a share 0..1000 plus the Active bit 1024"));
  portionWord = static_cast<uint16_t>(*portion);
  // An entry never edited ("Del mapa" at start-up) is all zero, and is written so.
  const auto head = ReadSearchAndPoints(r_, owner, true);
  if (!head) return false;
  record.searchByte = head->searchByte;
  record.ego = head->ego;
  if (!Percentages(owner, {{&record.senIC, "SenIC"},
                           {&record.senIA, "SenIA"},
                           {&record.senIP, "SenIP"},
                           {&record.valIC, "ValIC"},
                           {&record.valIA, "ValIA"},
                           {&record.valIP, "ValIP"},
                           {&record.uncerCi, "UncerCi"},
                           {&record.uncerEi, "UncerEi"}}))
    return false;
  const auto copyLook = r_.Integer({"CopyLook of ", owner}, Width::I16);
  if (!copyLook) return false;
  if (*copyLook != 0 && *copyLook != kCopyLookBit)
    return Rejected(r_.Refuse(r_.FieldLine(),
                              "CopyLook of " + owner + " is " + std::to_string(*copyLook) + " but must be 0 or 16384"));
  record.copyLook = static_cast<int16_t>(*copyLook);
  const auto mask = r_.Integer({"NeighbourMask of ", owner}, Width::I32);
  if (!mask) return false;
  record.neighbourMask = *mask;
  // Takes every component of the record in one loop, both colour triples in the order the writer
  // puts them out.
  for (int16_t& component : record.colour) {
    const auto v = ReadBounded(r_, {"a colour of ", owner}, Width::I16, {0, 255});
    if (!v) return false;
    component = static_cast<int16_t>(*v);
  }
  return true;
}

// Fills the library from entry 0 until the bare word "Sin_Nombre" or until it is full, with
// `named` counting the entries taken. At the early stop the reader stands just behind that name,
// with the twelve lines of its record still unread; SkipUnnamed relies on this.
bool WorldParser::Strategies(StrategyLibrary& library, int& named) {
  const auto separator = r_.String("the empty line after the players");
  const auto header = separator ? r_.String("the line \"[Estrategias]\"") : std::nullopt;
  if (!header) return false;
  if (header->text != kStrategiesHeader) {
    const std::string found = header->text.empty() ? "an empty line" : QuotedInput(header->text);
    return Rejected(r_.Refuse(r_.FieldLine(), "found " + found + " where the line \"[Estrategias]\" was expected"));
  }
  if (!r_.String("the empty line after \"[Estrategias]\"")) return false;
  for (named = 0; named < kLibrarySize; ++named) {
    const auto name = r_.String("the name of " + StrategyName(named));
    if (!name) return false;
    // Only the unquoted word ends the list. In quotes it is an ordinary name.
    if (name->text == kNoName && !name->quoted) {
      // Clears the name alone: the entry's other values, and the entries after it, stay as the
      // caller's library had them.
      library.entries[named].name.clear();
      return true;
    }
    library.entries[named].name = name->text;
    if (!Record(named, library.entries[named], library.portionWord[named])) return false;
  }
  return true;
}

// Reads the remaining records into one throwaway record. Their values are still checked, so a bad
// number here fails and keeps the sections from being read.
bool WorldParser::SkipUnnamed(int named) {
  StrategyRecord record;
  uint16_t portionWord = 0;
  for (int k = named; k < kLibrarySize; ++k) {
    // The name of the first unnamed entry was consumed by Strategies. With `named` 3, the first
    // pass reads just record 3, and the passes from 4 on read a name and a record.
    if (k > named && !r_.String("the name of " + StrategyName(k))) return false;
    if (!Record(k, record, portionWord)) return false;
  }
  return true;
}

// Joins the reader's error with what it meant for the load, so that the message says both where
// reading stopped and what was kept.
FileProblem ProblemAt(const std::string& fileName, const FieldReader& r, const std::string& consequence) {
  return {fileName, r.Error().line, r.Error().what + "; " + consequence};
}

}  // namespace

WorldReading ReadWorld(const PopulationStore& current, std::string_view bytes, const std::string& fileName) {
  const std::string text = DecodeFileText(bytes);
  PopulationStore w = current;
  w.memory = GenerationMemory{};
  // Who plays whom, the rules without a bit of the options word and the updating come from the
  // file's trailing sections only: without them, the start-up settings.
  StartUpSectionSettings(w);
  WorldParser parser(text, w);
  if (!parser.WorldPart())
    return {std::nullopt, std::nullopt, ProblemAt(fileName, parser.Reader(), "the world was not loaded")};

  StrategyLibrary library = w.library;
  int named = 0;
  if (!parser.Strategies(library, named))
    return {std::move(w), std::nullopt, ProblemAt(fileName, parser.Reader(), "the strategies were left as they were")};
  w.library = library;
  // A file in the layout of earlier files may end anywhere after its strategy list.
  if (named < kLibrarySize && !parser.SkipUnnamed(named)) {
    if (parser.Reader().Error().endOfFile) return {std::move(w), std::nullopt, std::nullopt};
    return {std::move(w), std::nullopt,
            ProblemAt(fileName, parser.Reader(), "the sections after the strategies were not read")};
  }
  std::optional<RunPosition> position;
  if (!parser.Sections(named, position))
    return {std::move(w), position, ProblemAt(fileName, parser.Reader(), "the rest of the file was not read")};
  if (const auto refusal = UpdatingRefusal(RuleInForce(w.settings), w.settings.options.sequentialUpdating)) {
    // The world runs by its rule, updating as the rule can.
    const bool sequential = !w.settings.options.sequentialUpdating;
    w.settings.options.sequentialUpdating = sequential;
    return {std::move(w), position,
            FileProblem{fileName, 0,
                        *refusal + (sequential ? "; the players update one at a time" : "; the players update in lock-step")}};
  }
  return {std::move(w), position, std::nullopt};
}

}  // namespace zorlan
