/*
 * Sets up a world, checks that the asked run can be played, plays it and writes its output files,
 * all from one set of run options. PrepareRun comes first: it creates or loads the world, puts a
 * pattern on it and turns down a run that cannot go on, without applying the run's overrides to
 * the store. PlayRun then applies them, plays under a recorder and writes each file asked for. The
 * same override code serves the checks, on a scratch store, and the run itself, so both see the
 * same settings. Reasons for a refusal travel as text, joined by "; " to what loading already
 * reported.
 */
#include "cli/batch_run.h"

#include <limits>
#include <utility>

#include "engine/run_control.h"
#include "cli/output_file.h"
#include "cli/run_tables.h"
#include "engine/neighbourhoods.h"
#include "engine/option_changes.h"
#include "engine/options_word.h"
#include "engine/startup.h"
#include "engine/updating.h"
#include "engine/world_memory.h"
#include "files/file_bytes.h"
#include "files/pattern_file.h"
#include "files/world_file.h"
#include "games/game_analysis.h"
#include "strategies/fills.h"

namespace zorlan {

namespace {

// Whether the run's options switch `member` on.
bool SwitchedOn(const RunOptions& o, bool SimulationOptions::*member) {
  // An option not given counts as off here, whatever the start-up settings hold, so --size needs
  // its --all-pairs spelled out.
  for (size_t i = 0; i < kOptionCount; ++i)
    if (kOptionRows[i].member == member) return o.options[i].value_or(false);
  return false;
}

// A message does not by itself mean failure: without --resume a world that loaded is ready even
// when a problem was reported with it.
WorldSetUp CreateOrLoadWorld(PopulationStore& s, const RunOptions& o) {
  s = StartUpStore(o.seed);
  s.random.scheme = o.seedScheme;  // a resumed run takes its file's instead
  if (!o.world.empty()) {
    const LoadOutcome outcome = LoadWorld(s, o.world, kNoObservers, o.resume ? FileRun::Continue : FileRun::Ignore);
    std::optional<std::string> message;
    if (outcome.problem) message = Describe(*outcome.problem);
    if (!outcome.loaded || !o.resume || (outcome.positioned && !message)) return {outcome.loaded, message};
    // A resumed run goes on only as it was saved: a part of the file it could not take would
    // make it another run.
    const std::string missing =
        outcome.positioned ? "--resume: " + o.world + " cannot go on as it was saved"
                           : "--resume: " + o.world + " holds no whole \"[Semilla]\" section to go on from";
    return {false, message ? *message + "; " + missing : missing};
  }
  // Without --size the dimensions follow from the lattice: 10 rows with gapY 4 give 50 rows, 10
  // columns with gapX 3 give 40 columns. They serve the memory check, which has to come before
  // anything is created. The product is taken in 64 bits, so large sizes cannot overflow it.
  const WorldSize size = o.size.value_or(WorldSize{(o.lattice.gapY + 1) * o.lattice.rows, (o.lattice.gapX + 1) * o.lattice.columns});
  if (const auto refusal = MemoryRefusal(int64_t{size.rows} * size.columns, {}, AvailableBytes(), !o.size)) return {false, *refusal};
  if (o.size) {
    // Without entrepreneurs nobody would meet unless every neighbour pair plays.
    if (!SwitchedOn(o, &SimulationOptions::allPairs)) return {false, "--size: a world without entrepreneurs needs --all-pairs on"};
    if (!CreatePlainWorld(s, *o.size, kNoObservers)) return {false, "the world of --size cannot be created"};
  } else if (!CreateLatticeWorld(s, o.lattice, kNoObservers)) {
    return {false, "the world of the lattice cannot be created"};
  }
  // Set again after creation, so that the fill below and the run draw under the chosen scheme
  // whatever creation left there.
  s.random.scheme = o.seedScheme;
  // By the shares straight after creation, from the creation's draws on, as the runner always has.
  if (o.fillPortions) FillWorld(s, kFillByPortions);
  return {true, std::nullopt};
}

// The players of the pattern file, or why they cannot be taken.
std::optional<std::string> TakePattern(PopulationStore& s, const std::string& file) {
  // Both reading and parsing give either a result or a problem; the fill is reached only when both
  // succeeded, so a refused pattern leaves the players as they were.
  const auto bytes = ReadFileBytes(file);
  if (const auto* problem = std::get_if<FileProblem>(&bytes)) return Describe(*problem);
  const auto entries = ReadPattern(std::get<std::string>(bytes), file, s);
  if (const auto* problem = std::get_if<FileProblem>(&entries)) return "--pattern: " + Describe(*problem);
  FillByEntries(s, std::get<std::vector<int>>(entries));
  return std::nullopt;
}

}  // namespace

WorldSetUp SetUpWorld(PopulationStore& s, const RunOptions& o) {
  WorldSetUp world = CreateOrLoadWorld(s, o);
  if (!world.ready || o.pattern.empty()) return world;
  // The pattern needs the finished world, as it is read against the store, and it replaces the
  // players of a loaded world too.
  if (const auto refused = TakePattern(s, o.pattern))
    return {false, world.message ? *world.message + "; " + *refused : *refused};
  return world;
}

std::optional<std::string> GenerationsRefusal(const PopulationStore& s, int generations) {
  // The counter is subtracted from the limit rather than added to the generations, which could
  // overflow. With the counter at 2147483000, 647 more generations pass and 648 are refused.
  if (generations <= std::numeric_limits<int32_t>::max() - s.run.generationCounter) return std::nullopt;
  return "--generations " + std::to_string(generations) + " would count past generation " +
         std::to_string(std::numeric_limits<int32_t>::max()) + " from the world's " +
         std::to_string(s.run.generationCounter);
}

namespace {

// The settings the run will start with, the overrides applied on a store without a world.
Settings SettingsOfRun(const PopulationStore& s, const RunOptions& o) {
  // Only the settings and the pay-off matrix are copied, so the caller's world stays untouched and
  // its players are not duplicated. Overrides of the parameters land in the scratch store and are
  // dropped with it.
  PopulationStore settings;
  settings.settings = s.settings;
  settings.matrix = s.matrix;
  ApplyOverrides(settings, o);
  return settings.settings;
}

}  // namespace

std::optional<std::string> RunMemoryRefusal(const PopulationStore& s, const RunOptions& o) {
  // The player count comes from the real store, since the scratch one has no world; the shape
  // comes from the settings after the overrides.
  return MemoryRefusal(s.playerCount, NextRunShape(SettingsOfRun(s, o)), AvailableBytes());
}

WorldSetUp PrepareRun(PopulationStore& s, const RunOptions& o) {
  WorldSetUp world = SetUpWorld(s, o);
  if (!world.ready) return world;
  const auto refused = [&world](const std::string& why) {
    return WorldSetUp{false, world.message ? *world.message + "; " + why : why};
  };
  if (const auto late = GenerationsRefusal(s, o.generations)) return refused(*late);
  const Settings run = SettingsOfRun(s, o);
  // Judged on the merged settings, because the rule may come from the world and sequential
  // updating from the options, or the other way round.
  if (const auto refusal = UpdatingRefusal(run.transitionRule, run.options.sequentialUpdating)) return refused(*refusal);
  if (const auto refusal = RunMemoryRefusal(s, o)) return refused(*refusal);
  return world;
}

// Options not given leave the store's value alone. A chosen game wins over pay-offs given beside
// it, and either one has its analysis derived anew after the matrix changes.
void ApplyOverrides(PopulationStore& s, const RunOptions& o) {
  if (o.game) {
    SelectGame(s, *o.game);
    DeriveGameAnalysis(s);
  } else if (o.payoffs) {
    const auto& v = *o.payoffs;  // T1, R1, P1, S1, T2, R2, P2, S2
    // The option lists one player's four pay-offs and then the other's, while SetEntries takes
    // them in pairs: 5, 3, 1, 0, 4, 2, 1, 0 is passed as 5, 4, 3, 2, 1, 1, 0, 0.
    SetEntries(s.matrix, v[0], v[4], v[1], v[5], v[2], v[6], v[3], v[7]);
    DeriveGameAnalysis(s);
  }
  if (o.rule) ChooseRule(s, *o.rule);
  if (o.noise) s.parameters.noise = *o.noise;
  if (o.selection) s.parameters.selection = *o.selection;
  if (o.sum) ChooseSum(s, *o.sum);
  for (size_t i = 0; i < kOptionCount; ++i)
    if (o.options[i]) SetOptionValue(s, kOptionRows[i], *o.options[i]);
  if (o.neighbourhood) SelectType(s, *o.neighbourhood);
  if (o.reserve) SetReserve(s, *o.reserve);
  if (o.iterations) s.settings.nextIterations = static_cast<uint8_t>(*o.iterations);
  // Bit i of the number sets check i and a clear bit switches it off: 5, binary 101, leaves just
  // checks 0 and 2 on.
  if (o.indices)
    for (size_t i = 0; i < std::size(kIndexChecks); ++i) s.settings.options.indexChecks[i] = (*o.indices >> i) & 1;
  if (o.thresholds) {
    s.parameters.minSurviveGeneration = (*o.thresholds)[0];
    s.parameters.minReproduce = (*o.thresholds)[1];
    s.parameters.minSurviveToday = (*o.thresholds)[2];
  }
  if (o.mutationFrequency) s.parameters.mutationFrequency = *o.mutationFrequency;
  if (o.checkPeriod) s.parameters.coopCheckPeriod = static_cast<int16_t>(*o.checkPeriod);
}

RunRecord RecordRun(PopulationStore& s, int generations, CensusTaking census, const std::function<void(int)>& done) {
  RunRecorder recorder(s, census, done);
  RunGenerations(s, generations, {&recorder, nullptr});
  return recorder.Take();
}

int CensusPeriod(const PopulationStore& s, const RunOptions& o) {
  // A resumed run goes on with its file's check period unless --check-period is given again.
  return o.checkPeriod.value_or(o.resume ? s.parameters.coopCheckPeriod : 1);
}

// Expects a store that PrepareRun found ready, since its checks are not repeated here.
RunOutcome PlayRun(PopulationStore& s, const RunOptions& o, bool tabled, const std::function<void(int)>& done) {
  RunOutcome outcome;
  outcome.seed = s.random.fixedSeed;
  ApplyOverrides(s, o);
  // The stats and the table show the number of strategies of every generation.
  const CensusTaking census{!o.stats.empty() || tabled, o.census.empty() ? 0 : CensusPeriod(s, o)};
  outcome.record = RecordRun(s, o.generations, census, done);
  // A file that cannot be written is noted and the rest are still tried, so one failure does not
  // cost the other results.
  auto note = [&outcome](const std::optional<FileProblem>& problem) {
    if (problem) outcome.problems.push_back(Describe(*problem));
  };
  if (!o.save.empty()) {
    // Has to precede WorldText, so that what it changes in the store reaches the saved world,
    // which is the one after the last generation played.
    EncodeOptionsWord(s);
    note(WriteOutput(o.save, WorldText(s)));
  }
  if (!o.cooperationSamples.empty()) note(WriteOutput(o.cooperationSamples, CooperationSamplesTable(outcome.record)));
  if (!o.stats.empty()) note(WriteOutput(o.stats, StatsTable(outcome.record)));
  if (!o.census.empty()) note(WriteOutput(o.census, CensusTable(outcome.record)));
  return outcome;
}

}  // namespace zorlan
