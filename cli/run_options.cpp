#include "cli/run_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <type_traits>

#include "engine/neighbourhoods.h"
#include "games/game_analysis.h"
#include "files/text_encoding.h"

namespace zorlan {

namespace {

// Decimal text as the correctly rounded finite float, or a whole number.
template <class T>
std::optional<T> ParseNumber(std::string_view t) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// N numbers separated by commas.
template <class T, size_t N>
std::optional<std::array<T, N>> ParseList(const std::string& text) {
  std::array<T, N> out{};
  size_t start = 0;
  for (size_t n = 0; n < N; ++n) {
    const size_t comma = text.find(',', start);
    if ((comma == std::string::npos) != (n == N - 1)) return std::nullopt;
    const auto v = ParseNumber<T>(std::string_view(text).substr(start, comma - start));
    if (!v) return std::nullopt;
    out[n] = *v;
    start = comma + 1;
  }
  return out;
}

// The refusal of a value, "VALUE is not EXPECTED", behind the option's name: one short line
// that quotes the value safely.
std::string Refusal(const std::string& value, const std::string& expected) {
  return (value.empty() ? std::string("\"\"") : ShownInput(value)) + " is not " + expected;
}

// A whole number min..max; "≥ min" when only the int it goes into bounds it above.
CLI::Validator Whole(int64_t min, int64_t max) {
  const std::string range =
      max == INT_MAX ? "≥ " + std::to_string(min) : std::to_string(min) + ".." + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const auto value = ParseNumber<int64_t>(text);
        if (value && *value >= min && *value <= max) return "";
        if (value && *value > max && max == INT_MAX) return ShownInput(text) + " is more than " + std::to_string(max);
        return Refusal(text, "a whole number " + range);
      },
      range);
}

template <class T, size_t N>
CLI::Validator ListOf(const char* name) {
  const std::string expected = std::to_string(N) + (std::is_integral_v<T> ? " whole numbers " : " numbers ") + name;
  return CLI::Validator(
      [expected](std::string& text) -> std::string { return ParseList<T, N>(text) ? "" : Refusal(text, expected); },
      name);
}

// One of the words, in the help as {a,b,c} and in a refusal as "a, b or c".
CLI::Validator OneOf(const std::vector<std::string>& words) {
  std::string listed, braced = "{";
  for (size_t i = 0; i < words.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    braced += (i == 0 ? "" : ",") + words[i];
  }
  return CLI::Validator(
      [words, listed](std::string& text) -> std::string {
        return std::find(words.begin(), words.end(), text) != words.end() ? "" : Refusal(text, listed);
      },
      braced + "}");
}

const CLI::Validator kFiniteNumber(
    [](std::string& text) -> std::string { return ParseNumber<float>(text) ? "" : Refusal(text, "a finite number"); },
    "NUMBER");

const CLI::Validator kExistingFile(
    [](std::string& text) -> std::string {
      std::error_code ec;
      return std::filesystem::is_regular_file(text, ec) ? "" : Refusal(text, "an existing file");
    },
    "FILE");

const std::map<std::string, bool> kOnOff = {{"on", true}, {"off", false}};

struct Switch {
  const char* name;
  std::optional<bool> RunOptions::*field;
  const char* help;
};
const Switch kSwitches[] = {
    {"--mutations", &RunOptions::mutations, "\"Mutations On\""},
    {"--complete-mutation", &RunOptions::completeMutation, "\"Complete mutation (no gradual)\""},
    {"--font-colour-always", &RunOptions::fontColourAlways, "\"Mutate font color always\""},
    {"--successive", &RunOptions::successive, "\"Sucesive moves\""},
    {"--keep-back-colour", &RunOptions::keepBackColour, "\"DON'T change back color WHEN only the font color mutates\""},
    {"--copy-look", &RunOptions::copyLook, "\"Copy how the bug looks like\""},
    {"--same-neighbours", &RunOptions::sameNeighbours,
     "\"Search always same neighbours when copying\" (adds or removes 32 on the selected code)"},
    {"--play-0-or-1", &RunOptions::play0or1, "\"Play only 0 or 1\""},
    {"--view-mutations", &RunOptions::viewMutations, "View > \"Mutations\""},
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// "--seed: 1 required UINT:0..4294967295 missing" in the words of the other refusals: the
// option and the form of value it takes.
std::string MissingValue(const CLI::App& app, const std::string& what) {
  const std::string name = what.substr(0, what.find(':'));
  const CLI::Option* option = app.get_option_no_throw(name);
  if (!option) return ShownInput(what, 160);
  const std::string type = option->get_type_name();
  return name + ": a value is missing (" + type.substr(type.find(':') + 1) + ")";
}

std::string RangeText(Limits limits) { return std::to_string(limits.min) + ".." + std::to_string(limits.max); }

std::string LatticeText(const LatticeShape& l) {
  return std::to_string(l.columns) + "," + std::to_string(l.rows) + "," + std::to_string(l.gapX) + "," +
         std::to_string(l.gapY);
}

CLI::Validator WholeIn(Limits limits) { return Whole(limits.min, limits.max); }

// What is wrong with the lattice typed, behind the option's name; none when it makes a world.
std::optional<std::string> LatticeProblem(const std::string& typed, const std::array<int, 4>& v) {
  const auto [c, r, gx, gy] = v;
  if (!kEntrepreneurColumnLimits.Holds(c) || !kEntrepreneurRowLimits.Holds(r) || !kGapLimits.Holds(gx) ||
      !kGapLimits.Holds(gy))
    return Refusal(typed, "C " + RangeText(kEntrepreneurColumnLimits) + ", R " + RangeText(kEntrepreneurRowLimits) +
                              ", GX and GY " + RangeText(kGapLimits));
  if (!LatticeFitsLargestWorld(c, r, gx, gy))
    return ShownInput(typed) + " gives more than " + std::to_string(kWorldRowLimits.max) + " rows or " +
           std::to_string(kWorldColumnLimits.max) + " columns";
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  RunOptions o;
  CLI::App app(
      "Runs Zorlan without a window: a world from a file or a new one, the settings given (unchanged:\n"
      "as the world file or the start-up sets them), then generations; writes the world and CSV\n"
      "tables of the run. Exit status 0, 2 for a bad argument or a refused world file, 1 when an\n"
      "output cannot be written.",
      "zorlan-run");
  app.get_formatter()->column_width(34);

  uint32_t seed = 0;
  auto* seedOption = app.add_option("--seed", seed, "Fixed seed S: generation G re-seeds with (S + G) mod 2^32")
                         ->check(Whole(0, UINT32_MAX))
                         ->default_str("the clock");
  auto* world = app.add_option("--world", o.world, "World file (*.dpt) to start from")
                    ->check(kExistingFile)
                    ->default_str("a new world");
  app.add_flag("--resume", o.resume,
               "Go on with the run of --world FILE: its seed, generation and cooperation history from the "
               "file's \"[Semilla]\" section; --generations then counts the generations played after the file's")
      ->needs(world)
      ->excludes(seedOption)
      ->default_str("off");
  std::string lattice = LatticeText(o.lattice);
  app.add_option("--lattice", lattice, "New world's entrepreneur lattice C,R,GX,GY")
      ->capture_default_str()
      ->check(ListOf<int, 4>("C,R,GX,GY"))
      ->excludes(world);
  std::string fill = "random";
  app.add_option("--fill", fill, "Fill of the new world: random or portions (the library's shares)")
      ->capture_default_str()
      ->check(OneOf({"random", "portions"}))
      ->excludes(world);

  std::string payoffs, thresholds, frequency;
  int game = 0, neighbourhood = 0, reserve = 0, iterations = 0, indices = 0, period = 0;
  std::string rule, sum;
  const Limits games{0, static_cast<int>(kGameCatalogue.size()) - 1};
  auto* gameOption = app.add_option("--game", game, "Catalogue game " + RangeText(games) + " (SelectGame)")
                         ->check(WholeIn(games))
                         ->default_str("unchanged");
  app.add_option("--payoffs", payoffs, "Pay-offs T1,R1,P1,S1,T2,R2,P2,S2 (use --payoffs=-1,... for a negative first)")
      ->check(ListOf<float, 8>("T1,...,S2"))
      ->excludes(gameOption)
      ->default_str("unchanged");
  app.add_option("--rule", rule, "Transition rule: maximax, replicator or best")
      ->check(OneOf({"maximax", "replicator", "best"}))
      ->default_str("unchanged");
  app.add_option("--sum", sum, "Pay-off sum: total, moves or neighbours")
      ->check(OneOf({"total", "moves", "neighbours"}))
      ->default_str("unchanged");
  for (const Switch& sw : kSwitches) {
    app.add_option_function<std::string>(
           sw.name, [&o, &sw](const std::string& v) { o.*sw.field = kOnOff.at(v); },
           std::string(sw.help) + ": on or off")
        ->check(OneOf({"on", "off"}))
        ->default_str("unchanged");
  }
  const Limits types{0, static_cast<int>(kNeighbourhoodTypes.size()) - 1};
  app.add_option("--neighbourhood", neighbourhood, "Neighbourhood type " + RangeText(types) + " (SelectType)")
      ->check(WholeIn(types))
      ->default_str("unchanged");
  const Limits reserves{1, kSlotCount};
  app.add_option("--reserve", reserve, "\"Repes\" reserve " + RangeText(reserves) + " (SetReserve, after --neighbourhood)")
      ->check(WholeIn(reserves))
      ->default_str("unchanged");
  app.add_option("--iterations", iterations, "Iterations per generation " + RangeText(kIterationLimits))
      ->check(WholeIn(kIterationLimits))
      ->default_str("unchanged");
  app.add_option("--indices", indices, "Index check boxes: bit 0 Ci, bit 1 Ei, bit 2 Si (0..7)")
      ->check(Whole(0, 7))
      ->default_str("unchanged");
  app.add_option("--thresholds", thresholds, "Survive, reproduce, survive today: A,B,C")
      ->check(ListOf<float, 3>("A,B,C"))
      ->default_str("unchanged");
  app.add_option("--mutation-frequency", frequency, "Mutation frequency F")
      ->check(kFiniteNumber)
      ->default_str("unchanged");
  app.add_option("--check-period", period, "Cooperation check period P, 1..32767")
      ->check(Whole(1, 32767))
      ->default_str(std::to_string(SimulationParameters{}.coopCheckPeriod));
  app.add_option("--generations", o.generations, "Generations to run")
      ->check(Whole(0, INT_MAX))
      ->capture_default_str();
  app.add_option("--save", o.save, "Write the world at the end to FILE.dpt")->default_str("not written");
  app.add_option("--history", o.history, "Write the cooperation history samples to FILE.csv")
      ->default_str("not written");
  app.add_option("--stats", o.stats, "Write one row per generation to FILE.csv")->default_str("not written");
  app.add_flag("--quiet", o.quiet, "No progress bar (drawn on stderr only when it is a terminal)")->default_str("off");
  app.allow_extras();  // refused below, in the words of the other refusals

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ArgumentMismatch& e) {
    return {std::nullopt, 2, "zorlan-run: " + MissingValue(app, FirstLine(e.what()))};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, "zorlan-run: " + ShownInput(FirstLine(e.what()), 160)};
  }
  if (!app.remaining().empty())
    return {std::nullopt, 2, "zorlan-run: " + Refusal(app.remaining().front(), "an option (zorlan-run --help lists them)")};

  auto given = [&app](const char* name) { return app.count(name) > 0; };
  if (given("--seed")) o.seed = seed;
  const auto shape = *ParseList<int, 4>(lattice);
  if (const auto problem = LatticeProblem(lattice, shape)) return {std::nullopt, 2, "zorlan-run: --lattice: " + *problem};
  o.lattice = {static_cast<int16_t>(shape[0]), static_cast<int16_t>(shape[1]), static_cast<int16_t>(shape[2]),
               static_cast<int16_t>(shape[3])};
  o.fillPortions = fill == "portions";
  if (given("--game")) o.game = game;
  if (given("--payoffs")) o.payoffs = ParseList<float, 8>(payoffs);
  const std::map<std::string, int> rules = {{"maximax", 0}, {"replicator", 1}, {"best", 2}};
  const std::map<std::string, int> sums = {{"total", 0}, {"moves", 1}, {"neighbours", 2}};
  if (given("--rule")) o.rule = rules.at(rule);
  if (given("--sum")) o.sum = sums.at(sum);
  if (given("--neighbourhood")) o.neighbourhood = neighbourhood;
  if (given("--reserve")) o.reserve = reserve;
  if (given("--iterations")) o.iterations = iterations;
  if (given("--indices")) o.indices = indices;
  if (given("--thresholds")) o.thresholds = ParseList<float, 3>(thresholds);
  if (given("--mutation-frequency")) o.mutationFrequency = ParseNumber<float>(frequency);
  if (given("--check-period")) o.checkPeriod = period;
  return {std::move(o), 0, ""};
}

}  // namespace zorlan
