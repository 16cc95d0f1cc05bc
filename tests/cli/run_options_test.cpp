// The runner's options as data and as a command line: the rows --help shows, and every option
// of the simulation's table reaching the store through its switch.
#include "cli/run_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "cli/batch_run.h"
#include "engine/option_changes.h"
#include "engine/startup.h"
#include "files/csv_text.h"

namespace zorlan {
namespace {

// The program's name goes in front because the parser reads its arguments like main's, from the
// second on. The list is a copy, so the caller's stays as it was. The result is empty when the
// parser gives no command, so tests assert it before they read it.
std::optional<CommandLine> Parsed(std::vector<const char*> args) {
  args.insert(args.begin(), "zorlan-run");
  return ParseCommandLine(static_cast<int>(args.size()), args.data()).command;
}

// The array is a temporary that lives to the end of the whole expression, so its pointers hold
// through the parse; the count 2 must match its length.
std::string Help() { return ParseCommandLine(2, std::array{"zorlan-run", "--help"}.data()).message; }

TEST(RunnerOptionRows, AreTheOptionsHelpShowsInItsOrder) {
  const std::string help = Help();
  const std::vector<RunnerOptionRow> rows = RunnerOptionRows();
  std::set<std::string> names;
  // Carried from row to row and never set back, so a row that help shows before its predecessor is
  // not found: this is what checks the order.
  size_t at = 0;
  for (const RunnerOptionRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second) << "named twice";
    // An empty part drops out together with its separator: "--seed UINT:0..4294967295=the clock"
    // has all three parts, "--quiet=off" has no value form.
    const std::string shown = row.name + (row.valueForm.empty() ? "" : " " + row.valueForm) +
                              (row.defaultText.empty() ? "" : "=" + row.defaultText);
    at = help.find(shown, at);
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_NE(help.find(row.help, at), std::string::npos);
  }
  const auto seed = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.name == "--seed"; });
  ASSERT_NE(seed, rows.end());
  EXPECT_EQ(seed->defaultText, "the clock");
  // No separator: --seed takes one value, unlike the switches below, whose ',' parts a list of
  // values.
  EXPECT_EQ(seed->separator, '\0');
}

// Every option of the simulation with a switch is a setting of the runner that takes on or
// off (or its row's own two values), is described by its caption, and reaches the store as the
// window would set it.
TEST(RunnerOptionRows, EveryOptionsSwitchSetsItAsTheWindowDoes) {
  const std::vector<RunnerOptionRow> rows = RunnerOptionRows();
  for (const OptionRow& option : kOptionRows) {
    SCOPED_TRACE(option.caption);
    // An option may lack a switch only if it has no home either; one with a home and no switch
    // fails here.
    if (!option.runnerName) {
      EXPECT_EQ(option.home, OptionHome::kNowhere);
      continue;
    }
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.name == option.runnerName; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->valueForm, "TEXT:{" + std::string(option.onValue) + "," + option.offValue + "},...");
    EXPECT_EQ(row->separator, ',');
    EXPECT_NE(row->help.find("\"" + std::string(option.caption) + "\""), std::string::npos) << row->help;
    // Both values are tried, since the one that matches the start-up setting would pass even with
    // a switch that did nothing.
    for (const char* value : {option.onValue, option.offValue}) {
      const auto command = Parsed({option.runnerName, value});
      ASSERT_TRUE(command);
      ASSERT_EQ(command->settings.size(), 1u);
      // The given value sits in the setting's list, so it is applied to a copy of the base options
      // before they go to the store.
      RunOptions o = command->base;
      command->settings[0].apply(o, command->settings[0].values[0]);
      PopulationStore s = StartUpStore(1);
      ASSERT_TRUE(CreateLatticeWorld(s, LatticeShape{}, kNoObservers));
      // Copied once the world is made, so the two stores can differ only by the two ways of
      // setting the option; comparing them whole also catches a switch that changes something
      // else.
      PopulationStore expected = s;
      SetOptionValue(expected, option, value == std::string(option.onValue));
      ApplyOverrides(s, o);
      EXPECT_EQ(s, expected) << value;
    }
  }
}

TEST(RunnerOptionRows, RulesAndSumsAreNamedByTheirTables) {
  // Each case names one choice and expects the start-up value of the other, so a rule that
  // disturbed the sum, or the reverse, would show.
  const struct {
    const char* option;
    const char* value;
    TransitionRule rule;
    PayoffSumMode sum;
  } cases[] = {
      {"--rule", "maximax", TransitionRule::kMaxiMax, kStartUpSumMode},
      {"--rule", "best", TransitionRule::kBestStrategy, kStartUpSumMode},
      {"--rule", "fermi", TransitionRule::kFermi, kStartUpSumMode},
      {"--rule", "death-birth", TransitionRule::kDeathBirth, kStartUpSumMode},
      {"--sum", "total", kStartUpRule, PayoffSumMode::kTotal},
      {"--sum", "neighbours", kStartUpRule, PayoffSumMode::kPerNeighbour},
  };
  for (const auto& c : cases) {
    // Parsing and applying death-birth alone works here, though the runner refuses to run it
    // without sequential updating.
    const auto command = Parsed({c.option, c.value});
    ASSERT_TRUE(command) << c.value;
    RunOptions o = command->base;
    command->settings[0].apply(o, command->settings[0].values[0]);
    PopulationStore s = StartUpStore(1);
    ASSERT_TRUE(CreateLatticeWorld(s, LatticeShape{}, kNoObservers));
    ApplyOverrides(s, o);
    EXPECT_EQ(s.settings.transitionRule, c.rule) << c.value;
    EXPECT_EQ(s.settings.payoffSumMode, c.sum) << c.value;
    // The store holds the choice twice, as the enum and as a check at the enum's index; both must
    // follow the switch.
    EXPECT_TRUE(s.settings.options.ruleChecks[static_cast<int>(c.rule)]) << c.value;
    EXPECT_TRUE(s.settings.options.sumChecks[static_cast<int>(c.sum)]) << c.value;
  }
  const ParsedCommandLine refused = ParseCommandLine(3, std::array{"zorlan-run", "--rule", "fittest"}.data());
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.message, "zorlan-run: --rule: fittest is not maximax, replicator, best, fermi or death-birth");
}

// Each numeric setting takes the values of its range and refuses those beyond it, naming the
// range, as the pay-offs window keeps or resets its boxes.
TEST(RunnerOptionRows, NumericSettingsTakeTheirRange) {
  const std::pair<const char*, const NumberSetting*> options[] = {{"--iterations", &kIterationsSetting},
                                                                  {"--mutation-frequency", &kMutationFrequencySetting},
                                                                  {"--check-period", &kCheckPeriodSetting},
                                                                  {"--thresholds", &kMinSurviveTodaySetting},
                                                                  {"--noise", &kNoiseSetting},
                                                                  {"--selection", &kSelectionSetting}};
  for (const auto& [option, setting] : options) {
    const NumberRange range = setting->range;
    // Both ends and one step beyond each. Takes decides what to expect, not the place in this
    // list, because a large end plus a small step can round back to the end in float.
    for (float value : {range.lowest, range.highest, range.lowest - setting->step, range.highest + setting->step}) {
      std::string text = CsvFloat(value);
      // --thresholds wants three numbers, so the value under test goes third after two zeros: 50
      // becomes "0,0,50".
      if (std::string(option) == "--thresholds") text = "0,0," + text;
      const ParsedCommandLine parsed = ParseCommandLine(3, std::array{"zorlan-run", option, text.c_str()}.data());
      EXPECT_EQ(parsed.exitCode, Takes(*setting, value) ? 0 : 2) << option << " " << text;
      if (!Takes(*setting, value)) {
        EXPECT_NE(parsed.message.find(RangeText(range)), std::string::npos) << parsed.message;
      }
    }
  }
}

// The noise takes every positive finite number and nothing else.
TEST(RunnerOptionRows, NoiseIsPositiveAndFinite) {
  // 1e-30 shows that no small positive number is cut off; 1e39 is finite as a double but beyond
  // the largest float, about 3.4e38.
  const std::pair<const char*, bool> values[] = {{"0.1", true}, {"1e-30", true}, {"1000", true}, {"0", false},
                                                 {"-0.1", false}, {"nan", false}, {"inf", false}, {"1e39", false}};
  for (const auto& [text, taken] : values) {
    const ParsedCommandLine parsed = ParseCommandLine(3, std::array{"zorlan-run", "--noise", text}.data());
    EXPECT_EQ(parsed.exitCode, taken ? 0 : 2) << text;
    if (!taken) {
      // The message carries no line break of its own, which keeps a refusal to one line on stderr.
      EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << parsed.message;
      EXPECT_NE(parsed.message.find("above 0"), std::string::npos) << parsed.message;
    }
  }
}

}  // namespace
}  // namespace zorlan
