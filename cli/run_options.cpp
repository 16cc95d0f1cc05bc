/*
 * Declares the runner's command line and parses it into a CommandLine. SettingOptions lists the
 * options that a sweep can vary, each with its check, its separator and the function that puts one
 * value onto a run's options. DeclareOptions binds these and the plain options to a CLI11 app;
 * ParseCommandLine and RunnerOptionRows, which describes the options without parsing, both go
 * through it. ParseCommandLine first lets the app parse and check, then splits the value lists,
 * counts the runs and only then spells out the seeds. Refusals, help and version come back as an
 * exit code with a message.
 */
#include "cli/run_options.h"

#include <sched.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "cli/option_values.h"
#include "cli/threads_available.h"
#include "engine/neighbourhoods.h"
#include "engine/program_version.h"
#include "files/text_encoding.h"
#include "games/game_analysis.h"

namespace zorlan {

namespace {

int WholeValue(const std::string& v) { return *ParseNumber<int>(v); }

constexpr Limits kGames{0, static_cast<int>(kGameCatalogue.size()) - 1};
constexpr Limits kTypes{0, static_cast<int>(kNeighbourhoodTypes.size()) - 1};
constexpr Limits kReserves{1, kSlotCount};

// A setting option: it takes a list of values, and each run of a sweep takes one of them.
struct Setting {
  const char* name;
  std::string help;
  CLI::Validator check;                                        // one value; leaves its canonical text
  char separator;                                              // between values
  std::function<void(RunOptions&, const std::string&)> apply;  // one canonical value onto a run's options
};

// The runner's values of a radio group, in its order.
template <size_t N>
std::vector<std::string> RunnerNames(const ChoiceRow (&rows)[N]) {
  std::vector<std::string> names;
  for (const ChoiceRow& row : rows) names.push_back(row.runnerName);
  return names;
}

// The choice of a radio group the runner's value names.
template <class Choice, size_t N>
Choice ChoiceNamed(const ChoiceRow (&rows)[N], const std::string& name) {
  // The search stops at the last row even when no name matched, so an unknown name would give the
  // last choice; the OneOf check built from the same rows keeps such names out. The cast makes the
  // row's index the enum value, so the rows must stand in the enum's order.
  size_t i = 0;
  while (i + 1 < N && name != rows[i].runnerName) ++i;
  return static_cast<Choice>(i);
}

// "Transition rule: maximax, replicator or best".
template <size_t N>
std::string ChoicesHelp(const char* what, const ChoiceRow (&rows)[N]) {
  std::string help = std::string(what) + ": ";
  for (size_t i = 0; i < N; ++i) help += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(rows[i].runnerName);
  return help;
}

// One bit for each check box: three boxes give (1 << 3) - 1 = 7, the largest value --indices
// takes.
constexpr int kEveryIndexCheck = (1 << std::size(kIndexChecks)) - 1;

// "Index check boxes: bit 0 "Ci Sen", bit 1 "Ei Sen", bit 2 "Si Sen" (0..7)".
std::string IndicesHelp() {
  std::string help = "Index check boxes:";
  for (size_t i = 0; i < std::size(kIndexChecks); ++i)
    help += (i ? ", bit " : " bit ") + std::to_string(i) + " \"" + kIndexChecks[i].caption + "\"";
  return help + " (0.." + std::to_string(kEveryIndexCheck) + ")";
}

// An option's switch: "--mutations", "\"Mutations On\": on or off" (or the row's own values).
Setting SwitchOf(size_t index) {
  const OptionRow& row = kOptionRows[index];
  const std::string menu = row.menu == OptionMenu::kView ? "View > " : "";
  const std::string on = row.onValue, off = row.offValue;
  return {row.runnerName, menu + "\"" + row.caption + "\"" + row.runnerNote + ": " + on + " or " + off,
          OneOf({on, off}), ',', [index, on](RunOptions& o, const std::string& v) { o.options[index] = v == on; }};
}

// Every setting option, in the order of --help (the order of a sweep's columns). The new
// world's settings come first.
std::vector<Setting> SettingOptions() {
  // The place in this vector matters beyond the help: texts.values and the value lists in
  // ParseCommandLine are matched to the settings by index, and the settings given reach
  // command.settings in this order.
  std::vector<Setting> settings = {
      {"--lattice", "New world's entrepreneur lattice C,R,GX,GY", kLattice, '/',
       [](RunOptions& o, const std::string& v) { o.lattice = LatticeOf(v); }},
      {"--size", "New world ROWS,COLUMNS without entrepreneurs, every cell playing its neighbours (with --all-pairs on)",
       kWorldSize, '/', [](RunOptions& o, const std::string& v) { o.size = WorldSizeOf(v); }},
      {"--fill", "Fill of the new world: random or portions (the library's shares)",
       OneOf({"random", "portions"}), ',',
       [](RunOptions& o, const std::string& v) { o.fillPortions = v == "portions"; }},
      {"--game", "Catalogue game " + RangeText(kGames) + " (SelectGame)", WholeIn(kGames), ',',
       [](RunOptions& o, const std::string& v) { o.game = WholeValue(v); }},
      {"--payoffs",
       "Pay-offs T1,R1,P1,S1,T2,R2,P2,S2, each " + RangeText(kPayoffSetting.range) +
           " (use --payoffs=-1,... for a negative first)",
       ListOf<float, 8>("T1,...,S2", &kPayoffSetting), '/',
       [](RunOptions& o, const std::string& v) { o.payoffs = ParseList<float, 8>(v); }},
      {"--rule", ChoicesHelp("Transition rule", kTransitionRules), OneOf(RunnerNames(kTransitionRules)), ',',
       [](RunOptions& o, const std::string& v) { o.rule = ChoiceNamed<TransitionRule>(kTransitionRules, v); }},
      {"--noise", "Noise K of the fermi rule, " + RangeText(kNoiseSetting.range), ValueOf(kNoiseSetting), ',',
       [](RunOptions& o, const std::string& v) { o.noise = ParseNumber<float>(v); }},
      {"--selection", "Selection strength w of the death-birth rule, " + RangeText(kSelectionSetting.range),
       ValueOf(kSelectionSetting), ',',
       [](RunOptions& o, const std::string& v) { o.selection = ParseNumber<float>(v); }},
      {"--sum", ChoicesHelp("Pay-off sum", kPayoffSumModes), OneOf(RunnerNames(kPayoffSumModes)), ',',
       [](RunOptions& o, const std::string& v) { o.sum = ChoiceNamed<PayoffSumMode>(kPayoffSumModes, v); }},
  };
  // A null name could not be declared as an option, so rows without one are passed over.
  for (size_t i = 0; i < kOptionCount; ++i)
    if (kOptionRows[i].runnerName) settings.push_back(SwitchOf(i));
  const Setting rest[] = {
      {"--neighbourhood", "Neighbourhood type " + RangeText(kTypes) + " (SelectType)", WholeIn(kTypes), ',',
       [](RunOptions& o, const std::string& v) { o.neighbourhood = WholeValue(v); }},
      {"--reserve", "\"Repes\" reserve " + RangeText(kReserves) + " (SetReserve, after --neighbourhood)",
       WholeIn(kReserves), ',',
       [](RunOptions& o, const std::string& v) { o.reserve = WholeValue(v); }},
      {"--iterations", "Iterations per generation " + RangeText(kIterationsSetting.range), ValueOf(kIterationsSetting),
       ',',
       [](RunOptions& o, const std::string& v) { o.iterations = WholeValue(v); }},
      {"--indices", IndicesHelp(), Whole(0, kEveryIndexCheck), ',',
       [](RunOptions& o, const std::string& v) { o.indices = WholeValue(v); }},
      {"--thresholds", "Survive, reproduce, survive today: A,B,C, each " + RangeText(kThresholdRange),
       ListOf<float, 3>("A,B,C", &kMinSurviveGenerationSetting), '/',
       [](RunOptions& o, const std::string& v) { o.thresholds = ParseList<float, 3>(v); }},
      {"--mutation-frequency", "Mutation frequency F, " + RangeText(kMutationFrequencySetting.range),
       ValueOf(kMutationFrequencySetting), ',',
       [](RunOptions& o, const std::string& v) { o.mutationFrequency = ParseNumber<float>(v); }},
      {"--check-period", "Cooperation check period P, " + RangeText(kCheckPeriodSetting.range) + " (and the census's period)",
       ValueOf(kCheckPeriodSetting), ',',
       [](RunOptions& o, const std::string& v) { o.checkPeriod = WholeValue(v); }},
  };
  settings.insert(settings.end(), std::begin(rest), std::end(rest));
  return settings;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// "--seed: 1 required UINT:0..4294967295 missing" in the words of the other refusals: the
// option and the form of value it takes. An option given twice is told so, and a setting
// that its values go in one list.
std::string MissingValue(const CLI::App& app, const std::string& what) {
  // CLI11 starts the message with the option's name and a colon: "--seed: 1 required ..." gives
  // "--seed". Where no such option exists, the message is shown as it is.
  const std::string name = what.substr(0, what.find(':'));
  const CLI::Option* option = app.get_option_no_throw(name);
  if (!option) return ShownInput(what, 160);
  // This depends on the wording of CLI11's message for too many values; if that changed, an option
  // given twice would be reported as a missing value.
  if (what.find("At Most") != std::string::npos) {
    // The "..." comes from the description ListOfValues gives its validators, so it marks the
    // options that take a list.
    const bool listed = option->get_type_name().find("...") != std::string::npos;
    return name + ": given more than once" + (listed ? "; its values go in one list" : "");
  }
  const std::string type = option->get_type_name();
  // Drops the type before the first colon: "UINT:0..4294967295" shows as "0..4294967295". Without
  // a colon, npos + 1 is 0 and the whole type name stays.
  return name + ": a value is missing (" + type.substr(type.find(':') + 1) + ")";
}

// The runs of the sweep, counted without spelling out the seeds.
uint64_t RunCount(const std::vector<std::string>& seedItems, const std::vector<std::vector<std::string>>& values) {
  // With no --seeds there is still one seed, the fixed one or the clock's, so the count starts at
  // 1.
  uint64_t seeds = seedItems.empty() ? 1 : 0;
  for (const std::string& item : seedItems) {
    const auto [first, last] = SeedRange(item);
    // Both ends count, so 3-5 is 5 - 3 + 1 = 3 seeds. The sum needs 64 bits because 0-4294967295
    // holds one seed more than 32 bits can count.
    seeds += uint64_t{last} - first + 1;
  }
  // Clamping to kMaxRuns + 1 here and after each factor keeps the product from overflowing and
  // still shows that the limit was passed. Seeds 1-3 with two rules and four games count 3 * 2 * 4
  // = 24, if the limit allows; a setting not given has an empty list and counts as one.
  uint64_t runs = std::min<uint64_t>(seeds, kMaxRuns + 1);
  for (const auto& v : values) runs = std::min<uint64_t>(runs * std::max<size_t>(v.size(), 1), kMaxRuns + 1);
  return runs;
}

std::vector<std::optional<uint32_t>> ExpandSeeds(const std::vector<std::string>& items) {
  std::vector<std::optional<uint32_t>> seeds;
  for (const std::string& item : items) {
    const auto [first, last] = SeedRange(item);
    // The counter is wider than a seed: in 32 bits, seed <= 4294967295 would hold forever, and a
    // range up to the last seed would never end.
    for (uint64_t seed = first; seed <= last; ++seed) seeds.push_back(static_cast<uint32_t>(seed));
  }
  return seeds;
}

constexpr int kMostThreads = 1024;  // of one world's generations

int CoreCount() {
  if constexpr (!kThreadsAvailable) return 1;
  // Counts the cores this process may run on, which can be fewer than the machine has, for
  // instance under taskset. If the call fails, one core is assumed.
  cpu_set_t set;
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Where the options that are not fields of a CommandLine land while it is parsed.
struct ParsedTexts {
  // Stays 0 when --seed is not given, so the value alone does not tell whether it was;
  // ParseCommandLine asks the app's count.
  uint32_t seed = 0;
  std::string scheme;  // of --seed-scheme
  std::string seedList;
  std::string slice;
  std::vector<std::string> values;  // each setting's values, in the order of SettingOptions()
};

// Every option of the runner, in the order of --help, bound to `command` and `texts`.
void DeclareOptions(CLI::App& app, const std::vector<Setting>& settings, CommandLine& command, ParsedTexts& texts) {
  // The app keeps references into `command` and `texts`, so both must outlive the parse.
  RunOptions& o = command.base;
  app.get_formatter()->column_width(34);

  auto* seedOption = app.add_option("--seed", texts.seed, "Fixed seed S: generation G re-seeds from S and G by --seed-scheme")
                         ->check(Whole(0, UINT32_MAX))
                         ->default_str("the clock");
  // Set before the option is declared: capture_default_str puts the present value in the help, and
  // without --seed-scheme this name is what ParseCommandLine looks up.
  texts.scheme = SeedSchemeName(o.seedScheme);
  auto* schemeOption =
      app.add_option("--seed-scheme", texts.scheme,
                     "How generation G of seed S is seeded: splitmix64 (a mix of S and G, so adjacent seeds share no "
                     "stream) or sum ((S + G) mod 2^32, as programs before the scheme had a name)")
          ->check(CLI::IsMember(std::vector<std::string>(std::begin(kSeedSchemeNames), std::end(kSeedSchemeNames))))
          ->capture_default_str();
  auto* seedsOption = app.add_option("--seeds", texts.seedList, "A sweep's seeds: a list of seeds and ranges A-B (a sweep has at most " +
                                                    std::to_string(kMaxRuns) + " runs)")
                          ->transform(ListOfValues(kSeeds, ','))
                          ->excludes(seedOption)
                          ->default_str("the --seed");
  auto* world = app.add_option("--world", o.world, "World file (*.dpt) to start from")
                    ->check(kExistingFile)
                    ->default_str("a new world");
  app.add_flag("--resume", o.resume,
               "Go on with the run of --world FILE: its seed, generation and cooperation samples from the "
               "file's \"[Semilla]\" section; --generations then counts the generations played after the file's")
      ->needs(world)
      ->excludes(seedOption)
      ->excludes(seedsOption)
      ->excludes(schemeOption)
      ->default_str("off");
  app.add_option("--pattern", o.pattern,
                 "Then every player takes the library entry its cell names in FILE: a grid of entry numbers or "
                 "names (quoted when they hold a blank), one line per row of the world")
      ->check(kExistingFile)
      ->default_str("none");

  // Sized before the loop because each option is bound to its own string in the vector; growing it
  // later could move the strings away from the options.
  texts.values.resize(settings.size());
  std::map<std::string, CLI::Option*> declared;
  for (size_t i = 0; i < settings.size(); ++i) {
    const Setting& setting = settings[i];
    // transform, unlike check, passes on the text the validator rewrote, so texts.values ends up
    // holding canonical values.
    CLI::Option* option = app.add_option(setting.name, texts.values[i], setting.help)
                              ->transform(ListOfValues(setting.check, setting.separator))
                              ->default_str("unchanged");
    declared[setting.name] = option;
  }
  // These three describe a new world and so cannot go with --world; --size and --lattice are two
  // ways to give its shape and exclude each other.
  declared["--lattice"]->default_str(LatticeText(o.lattice))->excludes(world);
  declared["--size"]->default_str("the lattice's")->excludes(world)->excludes(declared["--lattice"]);
  declared["--fill"]->default_str("random")->excludes(world);
  declared["--payoffs"]->excludes(declared["--game"]);
  declared["--check-period"]->default_str(std::to_string(SimulationParameters{}.coopCheckPeriod));

  app.add_option("--generations", o.generations, "Generations to run")
      ->check(Whole(0, INT_MAX))
      ->capture_default_str();
  const std::string orStandardOutput = " (-: the standard output)";
  app.add_option("--save", o.save, "Write the world at the end to FILE.dpt" + orStandardOutput)->default_str("not written");
  app.add_option("--history", o.cooperationSamples, "Write the cooperation samples (one row per check generation) to FILE.csv" + orStandardOutput)
      ->default_str("not written");
  app.add_option("--stats", o.stats, "Write one row per generation to FILE.csv" + orStandardOutput)->default_str("not written");
  app.add_option("--census", o.census,
                 "Write one row per distinct strategy that played each generation (each --check-period "
                 "generations when given) to FILE.csv" + orStandardOutput)
      ->default_str("not written");
  auto* table = app.add_option("--table", command.table,
                               "Write the sweep's table, one row per run and generation, to FILE.csv" + orStandardOutput)
                    ->default_str("not written");
  app.add_option("--jobs", command.jobs, "Runs at once")->check(Whole(1, INT_MAX))->default_str("the cores");
  app.add_option("--threads", command.threads,
                 "Threads one world's generations share, with the same results whatever their number "
                 "(a sweep of several runs at once plays each on one)")
      ->check(Whole(1, kMostThreads))
      ->default_str("the cores");
  app.add_option("--slice", texts.slice, "Run only the I-th of K equal parts of the sweep's runs")
      ->check(kSlice)
      ->needs(table)
      ->default_str("all");
  app.add_flag("--continue", command.continueSweep,
               "Keep the runs an interrupted sweep of the same --table completed and run only the others")
      ->needs(table)
      ->default_str("off");
  app.add_option("--join", command.join, "Join the tables of a sweep's slices into --table FILE.csv")
      ->needs(table)
      ->default_str("none");
  app.add_flag("--quiet", o.quiet, "No progress bar (drawn on stderr only when it is a terminal)")->default_str("off");
  app.set_version_flag("--version", std::string("zorlan-run ") + ProgramVersion(), "The program's version, then exit");
  app.allow_extras();  // refused by ParseCommandLine, in the words of the other refusals
}

}  // namespace

const char* const kRunnerDescription =
    "Runs Zorlan without a window: a world from a file or a new one, the settings given (unchanged:\n"
    "as the world file or the start-up sets them), then generations; writes the world and CSV\n"
    "tables of the run. A setting given a list of values (comma-separated; for --lattice, --size,\n"
    "--payoffs and --thresholds separated by /) runs every combination, for each seed: a sweep,\n"
    "whose --table holds one row per run and generation. Exit status 0, 2 for a bad argument or\n"
    "a refused world file, 1 when an output cannot be written.";

// The option must start with two dashes, which are cut off without a test: "--mutation-frequency"
// becomes "mutation_frequency".
std::string ColumnOf(std::string_view option) {
  std::string column(option.substr(2));
  std::replace(column.begin(), column.end(), '-', '_');
  return column;
}

std::vector<RunnerOptionRow> RunnerOptionRows() {
  CLI::App app(kRunnerDescription, "zorlan-run");
  const std::vector<Setting> settings = SettingOptions();
  CommandLine command;
  ParsedTexts texts;
  // The app, command and texts here serve only to be declared on and read back, so the rows show
  // the same names, forms and defaults that a parse works with.
  DeclareOptions(app, settings, command, texts);
  std::vector<RunnerOptionRow> rows;
  for (const CLI::Option* option : app.get_options()) {
    // Options that are not settings, --seed for one, are not found here and get '\0' as their
    // separator.
    const auto setting = std::find_if(settings.begin(), settings.end(),
                                      [&](const Setting& s) { return option->get_name() == s.name; });
    rows.push_back({option->get_name(), option->get_type_name(), option->get_description(),
                    option->get_default_str(), setting != settings.end() ? setting->separator : '\0'});
  }
  return rows;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command;
  RunOptions& o = command.base;
  CLI::App app(kRunnerDescription, "zorlan-run");
  const std::vector<Setting> settings = SettingOptions();
  ParsedTexts texts;
  DeclareOptions(app, settings, command, texts);

  // Set ahead of the parse, so that --jobs and --threads overwrite them when given. The default
  // for threads is capped at what the option itself accepts: 2000 cores would give 1024.
  command.jobs = CoreCount();
  command.threads = std::min(CoreCount(), kMostThreads);
  try {
    // Help, version and argument mismatches are all kinds of ParseError in CLI11, so their
    // handlers must come before the general one below.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::CallForVersion& version) {
    return {std::nullopt, 0, version.what()};
  } catch (const CLI::ArgumentMismatch& e) {
    return {std::nullopt, 2, "zorlan-run: " + MissingValue(app, FirstLine(e.what()))};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, "zorlan-run: " + ShownInput(FirstLine(e.what()), 160)};
  }
  if (!app.remaining().empty())
    return {std::nullopt, 2, "zorlan-run: " + Refusal(app.remaining().front(), "an option (zorlan-run --help lists them)")};
  // A build without threads plays every run and every generation on the one it has.
  if constexpr (!kThreadsAvailable) command.jobs = command.threads = 1;

  // A join plays no runs, so options other than these three are refused instead of silently
  // ignored.
  if (!command.join.empty())
    for (const CLI::Option* option : app.get_options())
      if (option->count() > 0 && option->get_name() != "--join" && option->get_name() != "--table" &&
          option->get_name() != "--quiet")
        return {std::nullopt, 2, "zorlan-run: --join: " + option->get_name() + " belongs to a sweep, not to a join"};
  std::vector<std::vector<std::string>> lists(settings.size());
  // A setting not given keeps an empty list. Without the count test, Split would turn its empty
  // text into one empty value, and the setting would be applied with it.
  for (size_t i = 0; i < settings.size(); ++i)
    if (app.count(settings[i].name) > 0) lists[i] = Split(texts.values[i], settings[i].separator);
  const std::vector<std::string> seedItems =
      texts.seedList.empty() ? std::vector<std::string>{} : Split(texts.seedList, ',');
  // Must come before ExpandSeeds, which stores each seed: a sweep over the limit is refused here
  // before memory is taken for its seeds.
  if (RunCount(seedItems, lists) > kMaxRuns)
    return {std::nullopt, 2, "zorlan-run: the sweep has more than " + std::to_string(kMaxRuns) + " runs"};
  // The count tells --seed 0 from no --seed, which leaves the optional empty for the clock.
  if (app.count("--seed") > 0) o.seed = texts.seed;
  // The name is one the IsMember check accepted or the default set in DeclareOptions, so the
  // lookup is dereferenced untested.
  o.seedScheme = *SeedSchemeNamed(texts.scheme);
  // Without --seeds this is a list of one entry: the --seed value, or an empty optional for the
  // clock.
  command.seeds = seedItems.empty() ? std::vector<std::optional<uint32_t>>{o.seed} : ExpandSeeds(seedItems);
  // From here the seeds stand in command.seeds alone, and the base options carry none.
  o.seed.reset();
  for (size_t i = 0; i < settings.size(); ++i)
    if (!lists[i].empty()) command.settings.push_back({ColumnOf(settings[i].name), lists[i], settings[i].apply});
  // kSlice has already made sure of the form, so "2/5" gives Slice{2, 5} with no further test.
  if (!texts.slice.empty())
    command.slice = Slice{*ParseNumber<int>(texts.slice.substr(0, texts.slice.find('/'))),
                          *ParseNumber<int>(texts.slice.substr(texts.slice.find('/') + 1))};
  return {std::move(command), 0, ""};
}

}  // namespace zorlan
