// Sweeps of zorlan-run: the tidy table, its slices and joins, an interrupted sweep continued.
#include <signal.h>
#include <spawn.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "engine/program_version.h"
#include "files/safe_save.h"
#include "tests/cli/runner_fixture.h"

// Drives zorlan-run as a separate process and checks what it leaves behind: exit status, messages
// and files. Run waits for the program and hands back its status and error text, while Start
// returns at once with a process id so that a sweep can be killed. Read, Lines and Field then take
// the written tables apart. The tests compare whole files wherever they can: a table made in one
// go is the reference for the same sweep made with other job counts, from slices or after an
// interruption.
extern char** environ;

namespace zorlan {
namespace {

// Four seeds by two games by two rules on the start-up lattice: 16 short runs.
constexpr const char* kSweep = "--seeds 1-4 --game 0,4 --rule maximax,best --generations 6 --quiet";

// Only text that ends in a newline counts as a line, so "a\nb" gives just "a". Read's "(missing)"
// has no newline and gives no lines at all, which the size checks then catch.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class Sweep : public Runner {
 protected:
  // zorlan-run started in the background, as the process itself.
  pid_t Start(const std::string& arguments) {
    // The exec makes the shell become zorlan-run, so the returned id is the program's own and a
    // SIGKILL sent to it does not stop at the shell. The cd comes first, so err.txt and relative
    // file names land in the test's folder.
    const std::string command = "cd '" + dir_.string() + "' && exec '" ZORLAN_RUN "' " + arguments + " 2>err.txt";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    return pid;
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Sweep, TableHasARowPerRunAndGenerationInRunOrderWhateverTheJobs) {
  ASSERT_EQ(Run(std::string(kSweep) + " --jobs 1 --table one.csv --stats s-{run}.csv").status, 0);
  const Finished many = Run(std::string(kSweep) + " --jobs 5 --table many.csv");
  ASSERT_EQ(many.status, 0) << many.err;
  EXPECT_EQ(Read("many.csv"), Read("one.csv"));
  // The two commands differ in --jobs, --table and --stats, so none of these may leave a trace in
  // the sidecar.
  EXPECT_EQ(Read("many.csv.sweep"), Read("one.csv.sweep"));
  const std::vector<std::string> rows = Lines(Read("one.csv"));
  ASSERT_EQ(rows.size(), 1u + 16 * 6);
  EXPECT_EQ(rows[0],
            "run,seed,game,rule,generation,meetings,mean_score,coop_clients,coop_entrepreneurs,empty_cells,"
            "mutations,generation_seed,strategies");
  // The seed varies fastest, then the last setting; each run's rows are its stats.
  for (int run = 1; run <= 16; ++run) {
    // Run 14 as an example: 13 % 4 + 1 is seed 2, 14 is above 8 so the game is 4, and 13 / 4 is 3,
    // an odd number, so the rule is best.
    const int seed = (run - 1) % 4 + 1;
    const std::string game = run <= 8 ? "0" : "4";
    const std::string rule = (run - 1) / 4 % 2 == 0 ? "maximax" : "best";
    const std::vector<std::string> stats = Lines(Read("s-" + std::to_string(run) + ".csv"));
    ASSERT_EQ(stats.size(), 7u) << run;
    // Row 0 is the header, so run 14, generation 6 is row 13 * 6 + 6 = 84 and the last run ends at
    // row 96. A stats row starts with the generation, which is why only the four columns before it
    // are put in front.
    for (int g = 1; g <= 6; ++g)
      EXPECT_EQ(rows[(run - 1) * 6 + g],
                std::to_string(run) + "," + std::to_string(seed) + "," + game + "," + rule + "," + stats[g])
          << run;
  }
  // Run 14 is the single run of seed 2, game 4, "Best Strategy".
  ASSERT_EQ(Run("--seed 2 --game 4 --rule best --generations 6 --stats single.csv").status, 0);
  EXPECT_EQ(Read("single.csv"), Read("s-14.csv"));
  // The sidecar names the program and every setting, given or kept, then each run's checksum.
  const std::vector<std::string> sidecar = Lines(Read("one.csv.sweep"));
  ASSERT_GT(sidecar.size(), 2u);
  EXPECT_EQ(sidecar[1], "program: Zorlan " + std::string(ProgramVersion()));
  for (const char* line : {"runs: 16", "generations: 6", "seed scheme: splitmix64", "game: 0 4", "rule: maximax best",
                           "lattice: 3,3,2,2", "fill: random", "mutation_frequency: unchanged", "check_period: 10",
                           "seeds: 1-4"})
    EXPECT_NE(std::find(sidecar.begin(), sidecar.end(), line), sidecar.end()) << line;
  // Seventeen is the seeds line itself plus 16 run lines, which fixes seeds as the last line
  // before the checksums. Were it absent, the distance would be 0.
  ASSERT_EQ(sidecar.end() - std::find(sidecar.begin(), sidecar.end(), "seeds: 1-4"), 17);
  for (int run = 1; run <= 16; ++run) {
    const std::string& line = sidecar[sidecar.size() - 17 + run];
    EXPECT_EQ(line.substr(0, line.find(':') + 2), "run " + std::to_string(run) + ": ");
    EXPECT_EQ(line.size() - line.find(':') - 2, 16u) << line;
  }
}

TEST_F(Sweep, SlicesJoinedInAnyOrderGiveTheWholeTable) {
  ASSERT_EQ(Run(std::string(kSweep) + " --table whole.csv").status, 0);
  for (int i = 1; i <= 3; ++i) {
    const std::string slice = std::to_string(i) + "/3";
    ASSERT_EQ(Run(std::string(kSweep) + " --jobs 2 --slice " + slice + " --table part" + std::to_string(i) + ".csv")
                  .status,
              0);
    // The slice line has to stand right before the first run line. The whole table's sidecar has
    // none, so a join must leave it out to match.
    EXPECT_NE(Read("part" + std::to_string(i) + ".csv.sweep").find("\nslice: " + slice + "\nrun "), std::string::npos);
  }
  EXPECT_EQ(Lines(Read("part2.csv")).at(1).substr(0, 2), "6,") << "slice 2/3 of 16 runs starts at run 6";
  const Finished joined = Run("--join part3.csv part1.csv part2.csv --table joined.csv");
  ASSERT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(Read("joined.csv"), Read("whole.csv"));
  EXPECT_EQ(Read("joined.csv.sweep"), Read("whole.csv.sweep"));

  // Tables that do not make one sweep together.
  ASSERT_EQ(Run("--seeds 1-4 --game 0,4 --rule maximax,best --generations 7 --quiet --slice 2/3 --table other.csv")
                .status,
            0);
  ASSERT_EQ(Run(std::string(kSweep) + " --slice 2/4 --table quarter.csv").status, 0);
  fs::copy_file(dir_ / "part1.csv", dir_ / "bare.csv");
  std::string cut = Read("part1.csv");
  // Searching back from size - 2 skips the final newline and finds the one before it, so exactly
  // the last row goes: "a\nb\n" becomes "a\n". The sidecar copied next stays whole, so the missing
  // row is the only thing wrong.
  ASSERT_FALSE(SaveFileSafely(dir_ / "cut.csv", cut.substr(0, cut.rfind('\n', cut.size() - 2) + 1)));
  fs::copy_file(dir_ / "part1.csv.sweep", dir_ / "cut.csv.sweep");
  // A value edited in a slice, and a slice written by another build of the program.
  std::string edited = Read("part2.csv");
  // Slice 2 starts at run 6, so run 8 lies inside it. The game column of that run reads ",0," and
  // does not match ",0.", so the first hit is a decimal value.
  const size_t value = edited.find(",0.", edited.find("\n8,"));
  ASSERT_NE(value, std::string::npos);
  // The first decimal becomes 1, or 2 if it was 1, so the text changes whatever the digit was and
  // keeps its length.
  edited[value + 3] = edited[value + 3] == '1' ? '2' : '1';
  ASSERT_FALSE(SaveFileSafely(dir_ / "edited.csv", edited));
  fs::copy_file(dir_ / "part2.csv.sweep", dir_ / "edited.csv.sweep");
  fs::copy_file(dir_ / "part2.csv", dir_ / "built.csv");
  std::string built = Read("part2.csv.sweep");
  built.insert(built.find('\n', built.find("program: ")), "-other");
  ASSERT_FALSE(SaveFileSafely(dir_ / "built.csv.sweep", built));
  const std::pair<std::string, std::string> refused[] = {
      {"part1.csv other.csv part3.csv", "part1.csv and other.csv are tables of different sweeps"},
      {"part1.csv quarter.csv part3.csv", "part1.csv and quarter.csv are slices of different splits of the sweep"},
      {"part1.csv part3.csv", "slice 2/3 is missing"},
      {"part1.csv part2.csv part2.csv part3.csv", "slice 2 is given twice"},
      {"bare.csv part2.csv part3.csv", "bare.csv has no bare.csv.sweep beside it to name its sweep"},
      {"cut.csv part2.csv part3.csv", "cut.csv does not hold the runs of its slice"},
      {"part1.csv edited.csv part3.csv", "edited.csv: the rows of run 8 do not match their checksum"},
      {"part1.csv built.csv part3.csv",
       "built.csv was written by Zorlan " + std::string(ProgramVersion()) + "-other, not by Zorlan " + ProgramVersion()},
      {"missing.csv", "missing.csv cannot be read"},
  };
  for (const auto& [files, message] : refused) {
    const Finished f = Run(std::string("--join ") + files + " --table out.csv");
    EXPECT_EQ(f.status, 2) << files;
    EXPECT_EQ(f.err, std::string("zorlan-run: --join: ") + message + "\n") << files;
  }
  EXPECT_EQ(Read("out.csv"), "(missing)");
  const Finished nowhere = Run("--join part1.csv part2.csv part3.csv --table no/out.csv");
  EXPECT_EQ(nowhere.status, 2);
  EXPECT_EQ(nowhere.err, "zorlan-run: --table no/out.csv: the folder no does not exist\n");

  // More slices than runs: the empty slices hold the header only, and join all the same.
  ASSERT_EQ(Run("--seeds 1-3 --generations 2 --table few.csv").status, 0);
  std::string slices;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "few" + std::to_string(i) + ".csv";
    const Finished f = Run("--seeds 1-3 --generations 2 --slice " + std::to_string(i) + "/5 --table " + name);
    ASSERT_EQ(f.status, 0) << i << ": " << f.err;
    slices += " " + name;
  }
  // Three runs over five slices leave at least two slices empty, and the first is one of them.
  EXPECT_EQ(Lines(Read("few1.csv")).size(), 1u);
  const Finished few = Run("--join" + slices + " --table fewer.csv");
  ASSERT_EQ(few.status, 0) << few.err;
  EXPECT_EQ(Read("fewer.csv"), Read("few.csv"));
  EXPECT_EQ(Read("fewer.csv.sweep"), Read("few.csv.sweep"));
}

TEST_F(Sweep, ContinueAfterAKilledSweepRunsOnlyWhatIsMissing) {
  // Twelve runs of the largest world, two at a time: long enough to be killed halfway.
  const std::string sweep = "--seeds 1-6 --game 0,4 --lattice 10,10,3,4 --generations 80 --quiet --jobs 2";
  ASSERT_EQ(Run(sweep + " --table whole.csv").status, 0);
  const pid_t pid = Start(sweep + " --table t.csv --stats s-{run}.csv");
  // The polling ends at the first finished run or after 3000 waits of 5 ms, about 15 seconds.
  // Before the journal exists Read gives "(missing)", which holds no "#done", so the loop simply
  // goes on.
  for (int wait = 0; wait < 3000 && Read("t.csv.partial").find("#done") == std::string::npos; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(pid, SIGKILL);
  // waitpid returns once the process is gone, so the journal read below can no longer grow. A
  // normal exit here would mean that the sweep won the race and nothing was interrupted.
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the sweep ended before it was killed";
  const std::string journal = Read("t.csv.partial");
  ASSERT_NE(journal, "(missing)");
  EXPECT_EQ(Read("t.csv"), "(missing)");
  // Each '#' is counted as one finished run. Six seeds by two games make 12, so fewer than 12
  // leaves work for --continue, and at least one is needed for kept1 below.
  const auto kept = std::count(journal.begin(), journal.end(), '#');
  ASSERT_GE(kept, 1);
  ASSERT_LT(kept, 12);

  // Without --continue the kept runs are not thrown away.
  const Finished again = Run(sweep + " --table t.csv");
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err,
            "zorlan-run: t.csv.partial holds the runs of an interrupted sweep: give --continue to keep them, or "
            "remove it\n");
  // A run cut off in the middle of its rows is run again.
  ASSERT_FALSE(SaveFileSafely(dir_ / "t.csv.partial", journal + "7,1,4,1,864,0.5"));
  // atoi reads the number after the first "#done " and stops at the next character that is no
  // digit. Taking it from the journal avoids assuming which of two parallel runs was kept first.
  const std::string kept1 = std::to_string(std::atoi(journal.c_str() + journal.find("#done ") + 6));
  // With its stats file gone, a kept run that was played again would give itself away by writing
  // the file anew.
  fs::remove(dir_ / ("s-" + kept1 + ".csv"));
  const Finished continued = Run(sweep + " --table t.csv --stats s-{run}.csv --continue");
  ASSERT_EQ(continued.status, 0) << continued.err;
  EXPECT_EQ(Read("t.csv"), Read("whole.csv"));
  EXPECT_EQ(Read("t.csv.sweep"), Read("whole.csv.sweep"));
  EXPECT_EQ(Read("t.csv.partial"), "(missing)");
  EXPECT_EQ(Read("s-" + kept1 + ".csv"), "(missing)") << "a kept run is not run again";
  // Continuing a finished sweep runs nothing; another sweep's journal is refused.
  EXPECT_EQ(Run(sweep + " --table t.csv --continue").status, 0);
  EXPECT_EQ(Read("t.csv"), Read("whole.csv"));
  ASSERT_FALSE(SaveFileSafely(dir_ / "u.csv.partial", journal));
  const Finished other = Run("--seeds 1-6 --game 0,3 --lattice 10,10,3,4 --generations 80 --table u.csv --continue");
  EXPECT_EQ(other.status, 2);
  EXPECT_EQ(other.err, "zorlan-run: --continue: u.csv.partial holds the runs of another sweep\n");
  // Nor is a finished table of another sweep replaced.
  const Finished replaced = Run("--seeds 1-6 --game 0,3 --lattice 10,10,3,4 --generations 80 --table t.csv --continue");
  EXPECT_EQ(replaced.status, 2);
  EXPECT_EQ(replaced.err, "zorlan-run: --continue: t.csv holds the table of another sweep\n");
  EXPECT_EQ(Read("t.csv"), Read("whole.csv"));
  // A journal whose rows were edited is refused.
  std::string edited = journal;
  const size_t value = edited.find(",0.");
  ASSERT_NE(value, std::string::npos);
  edited[value + 3] = edited[value + 3] == '1' ? '2' : '1';
  ASSERT_FALSE(SaveFileSafely(dir_ / "v.csv.partial", edited));
  const Finished tampered = Run(sweep + " --table v.csv --continue");
  EXPECT_EQ(tampered.status, 2);
  // The first match for ",0." may lie in any kept run, so the comparison stops after 52
  // characters, at the r of "run", before the number.
  EXPECT_EQ(tampered.err.substr(0, 52), "zorlan-run: --continue: v.csv.partial: the rows of r");
  EXPECT_NE(tampered.err.find("do not match their checksum\n"), std::string::npos) << tampered.err;
  // So is one another build of the program wrote.
  std::string built = journal;
  built.insert(built.find('\n', built.find("program: ")), "-other");
  ASSERT_FALSE(SaveFileSafely(dir_ / "w.csv.partial", built));
  const Finished otherBuild = Run(sweep + " --table w.csv --continue");
  EXPECT_EQ(otherBuild.status, 2);
  EXPECT_EQ(otherBuild.err, "zorlan-run: --continue: w.csv.partial was written by Zorlan " +
                                 std::string(ProgramVersion()) + "-other, not by Zorlan " + ProgramVersion() + "\n");
}

// A sweep that cannot write its journal (here a file size limit, as a full disk) stops at the
// first failure, says why once, and leaves a journal --continue goes on from.
TEST_F(Sweep, AFailureToWriteStopsTheSweepAndKeepsWhatItRan) {
  const std::string runs = "--seeds 1-4 --game 0,4 --rule maximax,best --generations 40 --quiet";
  const std::string sweep = runs + " --jobs 1 --table t.csv";
  ASSERT_EQ(Run(runs + " --table whole.csv").status, 0);
  // ulimit -f 40 allows 20480 bytes where a block is 512 bytes, as POSIX has it. A table above
  // 40000 bytes makes sure that the limit is met before the sweep is done.
  ASSERT_GT(Read("whole.csv").size(), 40000u);
  // Past the limit the system sends SIGXFSZ, which would kill the program. Ignoring it in the
  // shell is inherited by zorlan-run, whose write then fails with an ordinary error, "File too
  // large". The limit lives in this shell only, so the --continue run below is free of it.
  const std::string limited = "cd '" + dir_.string() + "' && trap '' XFSZ && ulimit -f 40 && '" ZORLAN_RUN "' " +
                              sweep + " >out.txt 2>err.txt";
  // system returns a raw wait status. The -1 stands for any end but a normal exit and can never
  // equal the expected exit status 1, which also differs from the 2 of refused input.
  const int raw = std::system(limited.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  const std::string err = Read("err.txt");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err, "zorlan-run: t.csv.partial: cannot be written: File too large; the sweep stops, and --continue goes "
                 "on from the runs kept\n");
  const std::string journal = Read("t.csv.partial");
  const auto kept = std::count(journal.begin(), journal.end(), '#');
  EXPECT_GE(kept, 1);
  EXPECT_LT(kept, 16);
  const Finished continued = Run(sweep + " --continue");
  ASSERT_EQ(continued.status, 0) << continued.err;
  EXPECT_EQ(Read("t.csv"), Read("whole.csv"));
}

TEST_F(Sweep, RepeatedRunsAreWarnedAbout) {
  const Finished f = Run("--seeds 1,2,1 --game 3,3 --generations 1 --table t.csv");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.err,
            "zorlan-run: --seeds gives seed 1 more than once: those runs repeat one another\n"
            "zorlan-run: --game gives 3 more than once: those runs repeat one another\n");
  EXPECT_EQ(Run("--seeds 1-3 --game 2,3 --generations 1 --table u.csv").err, "");
}

TEST_F(Sweep, BadInputIsRefusedInOneLineBeforeAnythingRuns) {
  // Each line has its own reason to fail, such as a value outside its list, a reversed range or a
  // missing --table. The seeds 0-4294967295 are 2 to the power 32 runs, a count that wraps to 0 in
  // 32 bits.
  const char* cases[] = {
      "--game 0,8 --table t.csv",
      "--rule maximax,fast --table t.csv",
      "--mutations on,maybe --table t.csv",
      "--thresholds 0,0,0/1,2 --table t.csv",
      "--seeds 5-3 --table t.csv",
      "--seeds 1,x --table t.csv",
      "--seeds 0-4294967295 --table t.csv",
      "--seeds 1-3 --slice 4/3 --table t.csv",
      "--seeds 1-3 --slice 0/4 --table t.csv",
      "--seeds 1-3 --stats s.csv",
      "--game 0,4 --save w.dpt --table t.csv",
      "--seeds 1-2 --slice 1/2",
      "--seeds 1-2 --continue",
      "--join t.csv",
      "--join t.csv --table u.csv --seeds 1-3",
      "--seeds \"\" --table t.csv",
      "--seeds 1-3 --seed 4",
      "--seeds 1-3 --jobs 0 --table t.csv",
  };
  for (const char* arguments : cases) {
    ExpectRefused(arguments);
    // Checked after every case: err.txt and out.txt hold the program's output, and a third name
    // would mean that something was written before the refusal.
    EXPECT_EQ(Files(), (std::vector<std::string>{"err.txt", "out.txt"})) << arguments;
  }
  // printf in the shell makes a real escape byte, and "[2J" after it would clear a terminal. The
  // message must show the byte as \x1b instead, and name just the bad entry out of the list.
  EXPECT_EQ(Run("--rule maximax,\"$(printf '\\033[2J')\",best").err,
            "zorlan-run: --rule: \\x1b[2J is not maximax, replicator, best, fermi or death-birth\n");
  EXPECT_EQ(Run("--game 0,4 --iterations 2,9").err, "zorlan-run: --iterations: 9 is not a whole number 1..8\n");
  EXPECT_EQ(Run("--game 0 --game 4").err, "zorlan-run: --game: given more than once; its values go in one list\n");
  EXPECT_EQ(Run("--seed 1 --seed 2").err, "zorlan-run: --seed: given more than once\n");
  EXPECT_EQ(Run("--seeds 1-3 --stats s.csv").err,
            "zorlan-run: --stats: s.csv names one file for 3 runs; put {run} in it for the run's number\n");
}

TEST_F(Sweep, CensusNamesTheLibraryStrategiesAndTheStatsCountThem) {
  // A world filled by the library's shares plays only library strategies while nothing mutates.
  const Finished f = Run("--seed 5 --fill portions --mutations off --generations 4 --census c.csv --stats s.csv");
  ASSERT_EQ(f.status, 0) << f.err;
  const std::vector<std::string> census = Lines(Read("c.csv")), stats = Lines(Read("s.csv"));
  ASSERT_GT(census.size(), 1u);
  std::map<std::string, int> rowsPerGeneration;
  std::map<std::string, std::map<std::string, int>> holders;  // [generation][library name]
  for (size_t i = 1; i < census.size(); ++i) {
    const std::string& row = census[i];
    ++rowsPerGeneration[Field(row, 0)];
    const std::string library = Field(row, 2);
    EXPECT_TRUE(library == "UD" || library == "UC" || library == "Toma y Daca" || library == "Justo en Ultimátum")
        << row;
    // Assignment, not addition: the totals below hold only if a library name has one row in a
    // generation. Fields count from 0, and 3 and 4 are the two counts that make up its holders.
    holders[Field(row, 0)][library] = std::stoi(Field(row, 3)) + std::stoi(Field(row, 4));
  }
  auto total = [&holders](const std::string& generation) {
    int sum = 0;
    for (const auto& [name, count] : holders[generation]) sum += count;
    return sum;
  };
  EXPECT_LT(total("1"), 81) << "the shares fill some cells with \"Cuadro en blanco\", which is no strategy";
  // Generation 2 was played by the players generation 1 left, all but its empty cells.
  EXPECT_EQ(total("2") + std::stoi(Field(stats.at(1), 5)), 81);
  for (size_t g = 1; g < stats.size(); ++g) EXPECT_EQ(Field(stats[g], 8), std::to_string(rowsPerGeneration[std::to_string(g)])) << g;
  // With a check period the census is taken every period only.
  ASSERT_EQ(Run("--seed 5 --generations 10 --check-period 5 --census p.csv").status, 0);
  // The header row is not skipped, so its first word "generation" belongs to the expected set
  // beside 5 and 10.
  std::set<std::string> generations;
  for (const std::string& row : Lines(Read("p.csv"))) generations.insert(row.substr(0, row.find(',')));
  EXPECT_EQ(generations, (std::set<std::string>{"generation", "5", "10"}));
}

}  // namespace
}  // namespace zorlan
