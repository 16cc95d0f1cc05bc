// zorlan-run end to end, as a shell script would run it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "tests/cli/runner_fixture.h"

#include "engine/program_version.h"
#include "engine/startup.h"
#include "files/safe_save.h"
#include "files/world_file.h"
#include "strategies/strategy_library.h"

namespace zorlan {
namespace {

constexpr const char* kOutputs = " --save w.dpt --stats s.csv --history h.csv";

TEST_F(Runner, SameSeedGivesTheSameBytes) {
  ASSERT_EQ(Run("--seed 42 --generations 25 --check-period 5" + std::string(kOutputs)).status, 0);
  // The first run's files are read into memory before the second run overwrites them under the
  // same names.
  const std::string world = Read("w.dpt"), stats = Read("s.csv"), history = Read("h.csv");
  ASSERT_EQ(Run("--seed 42 --generations 25 --check-period 5" + std::string(kOutputs)).status, 0);
  EXPECT_EQ(Read("w.dpt"), world);
  EXPECT_EQ(Read("s.csv"), stats);
  EXPECT_EQ(Read("h.csv"), history);
  // One header line and 25 generations make 26 lines.
  EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'), 26);
  EXPECT_EQ(history.rfind("generation,coop_clients,coop_entrepreneurs\n5,", 0), 0u);
  // Samples at generations 5, 10, 15, 20 and 25, plus the header.
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 6);
  // Another seed must change the stats, or the equal bytes above would prove nothing about the
  // seed.
  ASSERT_EQ(Run("--seed 43 --generations 25 --check-period 5" + std::string(kOutputs)).status, 0);
  EXPECT_NE(Read("s.csv"), stats);
}

// A world saved after 6 generations is resumed, started again under other seeds and loaded into a
// store directly. Runs of 0 generations load and save without playing, so a difference in bytes
// comes from loading or saving.
TEST_F(Runner, SavedWorldStartsTheSameWorldAgain) {
  ASSERT_EQ(Run("--seed 7 --lattice 4,3,1,2 --generations 6 --neighbourhood 13 --save a.dpt").status, 0);
  const std::string saved = Read("a.dpt");
  EXPECT_NE(saved.find("\r\n\r\n[Empresarios]\r\n 4  3  1  2 \r\n"), std::string::npos);
  const Finished again = Run("--world a.dpt --resume --generations 0 --save b.dpt");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Read("b.dpt"), saved);
  // Without --resume the world is the same, its run another one: only the run position differs.
  ASSERT_EQ(Run("--world a.dpt --seed 8 --generations 0 --save c.dpt").status, 0);
  const std::string other = Read("c.dpt");
  // The text before [Semilla] is the world itself; the two lines after the heading hold the seed
  // and the generations played: 7 and 6 in the saved file, 8 and 0 for the new run.
  const size_t position = saved.find("\r\n[Semilla]\r\n");
  EXPECT_EQ(other.substr(0, position), saved.substr(0, position));
  for (const auto& [text, start] :
       {std::pair{saved, "\r\n[Semilla]\r\n 7 \r\n 6 \r\n"}, std::pair{other, "\r\n[Semilla]\r\n 8 \r\n 0 \r\n"}})
    EXPECT_EQ(text.substr(position, std::string_view(start).size()), start);
  // The loaded world has its entrepreneurs and Irregular flags.
  PopulationStore s;
  ApplyDefaults(s);
  ASSERT_TRUE(LoadWorld(s, dir_ / "a.dpt", kNoObservers).loaded);
  int entrepreneurs = 0, irregular = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    entrepreneurs += IsEntrepreneur(s, Current, p);
    irregular += s.genome[Current][p].irregularBits != 0;
  }
  // The lattice 4,3,1,2 has 4 * 3 = 12 entrepreneurs.
  EXPECT_EQ(entrepreneurs, 12);
  EXPECT_GT(irregular, 0);
  ASSERT_EQ(Run("--world a.dpt --seed 1 --generations 2 --stats s.csv").status, 0);
  EXPECT_NE(Read("s.csv").find("\n1,"), std::string::npos);
  // A group without moves leaves its cooperation field empty, which would show as two commas
  // together.
  EXPECT_EQ(Read("s.csv").find(",,"), std::string::npos);  // both groups moved
}

// The rows of a CSV table after its header, from row `first` (1-based) on.
std::vector<std::string> RowsFrom(const std::string& table, size_t first) {
  std::vector<std::string> rows;
  // A table without a newline gives npos + 1 = 0, and the loop then finds no row.
  size_t start = table.find('\n') + 1;
  // Text after the last newline is not a whole row and is left out.
  for (size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(table.substr(start, end - start));
  // A `first` past the end is cut to the row count and gives an empty list instead of an iterator
  // out of range.
  return {rows.begin() + std::min(first - 1, rows.size()), rows.end()};
}

// 0-based, as Field counts: generation, meetings, mean_score, two cooperation columns, empty_cells
// and mutations come before it.
constexpr int kSeedColumn = 7;  // of the stats

// The window's chart keeps 100 samples; the runner's table keeps every one of the run, each
// what the chart would have drawn at its generation.
TEST_F(Runner, SamplesTableHoldsEverySampleOfTheRun) {
  ASSERT_EQ(Run("--seed 3 --generations 250 --check-period 2 --mutation-frequency 0.2 --history h.csv").status, 0);
  ASSERT_EQ(Run("--seed 3 --generations 100 --check-period 2 --mutation-frequency 0.2 --save half.dpt").status, 0);
  ASSERT_EQ(Run("--world half.dpt --resume --generations 150 --history r.csv").status, 0);
  const std::vector<std::string> rows = RowsFrom(Read("h.csv"), 1);
  ASSERT_EQ(rows.size(), 125u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Field(rows[i], 0), std::to_string(2 * (i + 1)));
  // The resumed half, whose 100 stored samples are full from its first generation on, samples the same.
  EXPECT_EQ(RowsFrom(Read("r.csv"), 1), std::vector<std::string>(rows.begin() + 50, rows.end()));
  // And takes its census every check period of the file, as the straight run does.
  ASSERT_EQ(Run("--seed 3 --generations 120 --check-period 2 --mutation-frequency 0.2 --census c.csv").status, 0);
  ASSERT_EQ(Run("--world half.dpt --resume --generations 20 --census d.csv").status, 0);
  const std::string straight = Read("c.csv");
  EXPECT_EQ(Read("d.csv").substr(Read("d.csv").find('\n')), straight.substr(straight.find("\n102,")));
  std::set<std::string> late;
  for (size_t i = 100; i < rows.size(); ++i) late.insert(rows[i].substr(rows[i].find(',')));
  EXPECT_GT(late.size(), 10u) << "the samples past the 100th follow the run";
}

TEST_F(Runner, ResumedRunWritesTheBytesOfTheStraightRun) {
  constexpr int kHalf = 3;
  std::vector<std::string> setUps;
  for (int type = 0; type <= 14; ++type) setUps.push_back("--neighbourhood " + std::to_string(type));
  for (const char* setUp :
       {"--rule maximax", "--rule best --sum neighbours",
        "--mutations on --mutation-frequency 0.4 --complete-mutation on",
        "--mutation-frequency 0.4 --font-colour-always on --copy-look on --keep-back-colour off", "--successive on",
        "--neighbourhood 13 --reserve 2", "--neighbourhood 14 --reserve 3 --iterations 6", "--indices 7",
        "--play-0-or-1 on", "--same-neighbours on --neighbourhood 3", "--fill portions --lattice 4,3,1,2",
        "--game 3 --thresholds 0.2,0.3,0.1"})
    setUps.push_back(setUp);
  for (size_t i = 0; i < setUps.size(); ++i) {
    const std::string seed = " --seed " + std::to_string(2000 + i) + " ";
    const std::string& setUp = setUps[i];
    // Cooperation samples every other generation, and some mutation in every set-up.
    const std::string common = setUp.find("--mutation-frequency") == std::string::npos
                                   ? " --check-period 2 --mutation-frequency 0.05 "
                                   : " --check-period 2 ";
    ASSERT_EQ(Run(seed + common + setUp + " --generations " + std::to_string(2 * kHalf) +
                  " --save straight.dpt --stats straight.csv")
                  .status,
              0)
        << setUp;
    ASSERT_EQ(Run(seed + common + setUp + " --generations " + std::to_string(kHalf) + " --save half.dpt").status, 0)
        << setUp;
    const Finished resumed = Run("--world half.dpt --resume --generations " + std::to_string(kHalf) +
                                 " --save resumed.dpt --stats resumed.csv");
    ASSERT_EQ(resumed.status, 0) << setUp << ": " << resumed.err;
    EXPECT_EQ(Read("resumed.dpt"), Read("straight.dpt")) << setUp;
    const std::vector<std::string> rows = RowsFrom(Read("resumed.csv"), 1);
    EXPECT_EQ(rows, RowsFrom(Read("straight.csv"), kHalf + 1)) << setUp;
    ASSERT_EQ(rows.size(), size_t{kHalf}) << setUp;
    EXPECT_EQ(Field(rows[0], kSeedColumn),
              std::to_string(GenerationSeed(static_cast<uint32_t>(2000 + i), kHalf + 1, SeedScheme::SplitMix64)));
  }
}

// A world file saved before its "[Semilla]" named a seeding scheme goes on as it always did:
// generation G from the seed S + G. The fixture and its table were written by that program.
TEST_F(Runner, WorldFromBeforeTheSeedSchemeResumesWithSeedPlusGeneration) {
  const std::string data = ZORLAN_TEST_DATA;
  ASSERT_EQ(Run("--world '" + data + "/seed_sum_4x3.dpt' --resume --generations 4 --stats s.csv --save r.dpt").status,
            0);
  auto expected = ReadFileBytes(data + "/seed_sum_4x3_resumed.csv");
  ASSERT_TRUE(std::holds_alternative<std::string>(expected));
  EXPECT_EQ(Read("s.csv"), std::get<std::string>(expected));
  EXPECT_EQ(Field(RowsFrom(Read("s.csv"), 1).at(0), kSeedColumn), "2031") << "seed 2027, generation 4";
  // The run goes on by the sum and its file says so, so it resumes by the sum again.
  EXPECT_NE(Read("r.dpt").find(" \r\n\"sum\"\r\n\r\n[Programa]\r\n"), std::string::npos);
  ASSERT_EQ(Run("--world r.dpt --resume --generations 1 --stats t.csv").status, 0);
  EXPECT_EQ(Field(RowsFrom(Read("t.csv"), 1).at(0), kSeedColumn), "2035");
  // The runner reaches the sum for runs of its own; a resumed run takes its file's scheme.
  ASSERT_EQ(Run("--seed 2027 --seed-scheme sum --generations 2 --stats u.csv").status, 0);
  EXPECT_EQ(Field(RowsFrom(Read("u.csv"), 1).at(1), kSeedColumn), "2029");
  ExpectRefused("--world r.dpt --resume --seed-scheme sum");
  ExpectRefused("--seed 1 --seed-scheme SplitMix64");
}

TEST_F(Runner, ResumeNeedsAWorldWithWholeRunPositionAndNoSeed) {
  ASSERT_EQ(Run("--seed 4 --generations 2 --save a.dpt").status, 0);
  const std::string text = Read("a.dpt");
  const size_t position = text.find("\r\n[Semilla]\r\n");
  ASSERT_FALSE(SaveFileSafely(dir_ / "earlier.dpt", text.substr(0, position + 2)));
  ASSERT_EQ(text.substr(position + 13, 10), " 4 \r\n 2 \r\n");  // FixedSeed and GenerationCounter
  std::string bad = text;
  bad.replace(position + 13, 3, "-5 ");  // the FixedSeed line " 4 "
  ASSERT_FALSE(SaveFileSafely(dir_ / "bad.dpt", bad));
  const std::string seedLine = std::to_string(std::count(text.begin(), text.begin() + position, '\n') + 3);
  const std::pair<std::string, std::string> cases[] = {
      {"--resume", "zorlan-run: --resume requires --world"},
      {"--world a.dpt --resume --seed 4", "zorlan-run: --seed excludes --resume"},
      {"--world earlier.dpt --resume",
       "zorlan-run: --resume: earlier.dpt holds no whole \"[Semilla]\" section to go on from"},
      {"--world bad.dpt --resume",
       "zorlan-run: bad.dpt:" + seedLine +
           ": FixedSeed is -5 but must be a whole number in -1..4294967295; the rest of the file was not read; "
           "--resume: bad.dpt holds no whole \"[Semilla]\" section to go on from"},
  };
  for (const auto& [arguments, message] : cases) {
    const Finished f = Run(arguments);
    EXPECT_EQ(f.status, 2) << arguments;
    EXPECT_EQ(f.err, message + "\n") << arguments;
  }
  // A run counts at most to generation 2147483647.
  std::string late = text;
  late.replace(position + 18, 3, " 2147483646 ");
  ASSERT_FALSE(SaveFileSafely(dir_ / "late.dpt", late));
  const Finished tooMany = Run("--world late.dpt --resume --generations 2");
  EXPECT_EQ(tooMany.status, 2);
  EXPECT_EQ(tooMany.err,
            "zorlan-run: --generations 2 would count past generation 2147483647 from the world's 2147483646\n");
  ASSERT_EQ(Run("--world late.dpt --resume --generations 1 --stats s.csv").status, 0);
  EXPECT_EQ(RowsFrom(Read("s.csv"), 1).at(0).substr(0, 11), "2147483647,");
  // Without --resume the refused section is only a warning.
  const Finished warned = Run("--world bad.dpt --generations 1");
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(std::count(warned.err.begin(), warned.err.end(), '\n'), 1) << warned.err;
  // With it, any part of the file the run would go on without refuses the run: here the modes.
  std::string modeless = text;
  const size_t mode = modeless.find("\r\n[Modo]\r\n");
  ASSERT_NE(mode, std::string::npos);
  modeless.replace(mode + 10, 5, " 2  0");
  ASSERT_FALSE(SaveFileSafely(dir_ / "modeless.dpt", modeless));
  const std::string modeLine = std::to_string(std::count(text.begin(), text.begin() + mode, '\n') + 3);
  const Finished strict = Run("--world modeless.dpt --resume --generations 1");
  EXPECT_EQ(strict.status, 2);
  EXPECT_EQ(strict.err, "zorlan-run: modeless.dpt:" + modeLine +
                            ": \"Every neighbour pair plays\" is 2 but must lie in 0..1; the rest of the file was not "
                            "read; --resume: modeless.dpt cannot go on as it was saved\n");
  EXPECT_EQ(Run("--world modeless.dpt --generations 1").status, 0);
}

TEST_F(Runner, SeedWithoutResumeStartsTheRunItAlwaysHas) {
  ASSERT_EQ(Run("--seed 4 --generations 5 --save a.dpt").status, 0);
  const std::string text = Read("a.dpt");
  ASSERT_FALSE(SaveFileSafely(dir_ / "earlier.dpt", text.substr(0, text.find("\r\n[Semilla]\r\n") + 2)));
  ASSERT_EQ(Run("--world a.dpt --seed 9 --generations 3 --stats s.csv --save b.dpt").status, 0);
  ASSERT_EQ(Run("--world earlier.dpt --seed 9 --generations 3 --stats t.csv --save c.dpt").status, 0);
  EXPECT_EQ(Read("s.csv"), Read("t.csv"));
  EXPECT_EQ(Read("b.dpt"), Read("c.dpt"));
  const std::vector<std::string> rows = RowsFrom(Read("s.csv"), 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].substr(0, 2), "1,") << "the generations count from 1 again";
  EXPECT_EQ(Field(rows[2], kSeedColumn), std::to_string(GenerationSeed(9, 3, SeedScheme::SplitMix64)))
      << "generation 3 of seed 9";
}

TEST_F(Runner, PartlyTakenWorldRunsAfterAWarning) {
  ASSERT_EQ(Run("--seed 4 --generations 0 --save a.dpt").status, 0);
  std::string text = Read("a.dpt");
  // The renamed heading costs the world its strategies section but not the run: the exit status
  // stays 0 and stderr gets one line.
  text.replace(text.find("[Estrategias]"), 13, "[Strategies]");
  ASSERT_FALSE(SaveFileSafely(dir_ / "b.dpt", text));
  const Finished f = Run("--world b.dpt --generations 1 --stats s.csv");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.err,
            "zorlan-run: b.dpt:818: found \"[Strategies]\" where the line \"[Estrategias]\" was expected; the "
            "strategies were left as they were\n");
  EXPECT_NE(Read("s.csv").find("\n1,"), std::string::npos);
}

// A hostile file's bytes never reach the terminal raw: one line, escaped, cut.
TEST_F(Runner, HostileWorldFilesAreRefusedInOneSafeLine) {
  for (const char* fixture : {"hostile_escapes.dpt", "hostile_noise.dpt", "hostile_long.dpt"}) {
    const Finished f = Run("--world '" + std::string(ZORLAN_TEST_DATA) + "/" + fixture + "' --generations 1");
    EXPECT_EQ(f.status, 2) << fixture;
    ASSERT_FALSE(f.err.empty()) << fixture;
    // The first newline being the last character means exactly one line.
    EXPECT_EQ(f.err.find('\n'), f.err.size() - 1) << fixture;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative and count as control characters.
    EXPECT_TRUE(std::none_of(f.err.begin(), f.err.end() - 1,
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        << fixture;
    EXPECT_LT(f.err.size(), 400u) << fixture;
  }
  const Finished f = Run("--world '" + std::string(ZORLAN_TEST_DATA) + "/hostile_escapes.dpt'");
  // The doubled backslashes expect the escapes as visible text, \x1b in four characters, not the
  // bytes themselves.
  EXPECT_NE(f.err.find(": expected T1, a number, but found \"\\x1b[31m<b>ALERT</b>\\x07\\x1b[0m\""), std::string::npos)
      << f.err;
}

TEST_F(Runner, OverridesReachTheRunAndTheSavedWorld) {
  const Finished f =
      Run("--seed 3 --neighbourhood 0 --iterations 2 --rule maximax --sum total --mutations off "
          "--thresholds 0.5,0,0 --mutation-frequency 0.25 --generations 1 --stats s.csv --save w.dpt");
  ASSERT_EQ(f.status, 0) << f.err;
  // Nine entrepreneurs, four neighbours each, two iterations, nobody empty yet.
  EXPECT_EQ(Read("s.csv").substr(Read("s.csv").find('\n') + 1, 5), "1,72,");
  const std::string world = Read("w.dpt");
  EXPECT_EQ(world.substr(0, world.find("\r\n", 60)),
            " 9  9 \r\n 1 1 4 3 3 1 0 1\r\n .5 0 0 .25 1 \r\n 1  1 \r\n 2  1  4 \r\n 30272.2");
}

TEST_F(Runner, FillByPortionsUsesTheLibraryShares) {
  ASSERT_EQ(Run("--seed 9 --fill portions --generations 0 --save w.dpt").status, 0);
  PopulationStore s;
  ApplyDefaults(s);
  std::vector<Genome> shared;
  // Entry 5 is left out, so a player holding it fails the test. The genomes are made before
  // LoadWorld writes into the same store.
  for (int entry : {1, 2, 3, 4, 6}) {
    Genome g;
    RecordToGenome(s.library.entries[entry], g);
    shared.push_back(g);
  }
  ASSERT_TRUE(LoadWorld(s, dir_ / "w.dpt", kNoObservers).loaded);
  std::set<int> used;
  for (int p = 1; p <= s.playerCount; ++p) {
    const auto it = std::find(shared.begin(), shared.end(), s.genome[Current][p]);
    ASSERT_NE(it, shared.end()) << p;
    used.insert(static_cast<int>(it - shared.begin()));
  }
  // At least three of the five entries must occur, so a world filled with one strategy does not
  // pass.
  EXPECT_GT(used.size(), 2u);
}

TEST_F(Runner, PatternGivesEveryPlayerItsEntryAndTheModesReachTheRun) {
  std::string pattern = "# a defector at the centre\n";
  for (int r = 0; r < 9; ++r) {
    // The centre cell names entry 2, the first column names entry 3 in quotes and the rest give
    // its number, so both spellings must lead to the same entry.
    for (int c = 0; c < 9; ++c) pattern += r == 4 && c == 4 ? "UD " : c == 0 ? "\"UC\" " : "3 ";
    pattern += "\n";
  }
  ASSERT_FALSE(SaveFileSafely(dir_ / "p.txt", pattern));
  // 81 * 24 / 2 = 972 pairs in 4 iterations make 3888 meetings.
  const Finished f = Run("--seed 2 --pattern p.txt --all-pairs on --self-play on --generations 1 --stats s.csv "
                         "--save w.dpt --mutations off");
  ASSERT_EQ(f.status, 0) << f.err;
  // 81 players, each meeting its 24 neighbours, every pair once in each of 4 iterations.
  EXPECT_EQ(Read("s.csv").substr(Read("s.csv").find('\n') + 1, 7), "1,3888,");
  const std::string world = Read("w.dpt");
  // The section is the last 18 characters of the file, so nothing may follow it.
  EXPECT_EQ(world.substr(world.size() - 18), "\r\n[Modo]\r\n 1  1 \r\n");
  ASSERT_EQ(Run("--seed 2 --pattern p.txt --generations 0 --save w.dpt").status, 0);
  PopulationStore s;
  ApplyDefaults(s);
  ASSERT_TRUE(LoadWorld(s, dir_ / "w.dpt", kNoObservers).loaded);
  for (int p = 1; p <= 81; ++p) {
    Genome g;
    // Player 41 is the centre: four rows of 9 and then the fifth cell.
    RecordToGenome(s.library.entries[p == 41 ? 2 : 3], g);
    ASSERT_EQ(s.genome[Current][p], g) << p;
  }
  EXPECT_FALSE(s.settings.options.allPairs) << "the roles, unless asked otherwise";
  ASSERT_FALSE(SaveFileSafely(dir_ / "short.txt", "3 3 3\n"));
  const Finished refused = Run("--pattern short.txt");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "zorlan-run: --pattern: short.txt:1: row 1 has 3 cells, but the world has 9 columns\n");
}

TEST_F(Runner, TheModesSweepLikeTheOtherSwitches) {
  // The option given last varies fastest, and self-play leaves the number of meetings unchanged:
  // 81 * 24 / 2 * 4 = 3888 with all pairs, 9 * 24 * 4 = 864 with the roles.
  ASSERT_EQ(Run("--seed 3 --all-pairs on,off --self-play off,on --generations 1 --table t.csv --quiet").status, 0);
  const std::string table = Read("t.csv");
  EXPECT_EQ(table.rfind("run,seed,all_pairs,self_play,generation,meetings,", 0), 0u) << table;
  // Every pair of the 81 players' 24 neighbours in 4 iterations, or an entrepreneur's 24 clients.
  for (const char* row : {"\n1,3,on,off,1,3888,", "\n2,3,on,on,1,3888,", "\n3,3,off,off,1,864,", "\n4,3,off,on,1,864,"})
    EXPECT_NE(table.find(row), std::string::npos) << row;
}

// A world beyond the usual sizes without entrepreneurs: every cell plays its neighbours, a
// pattern and the census take it, and its run saved half-way and resumed is the straight run.
TEST_F(Runner, SizedWorldWithoutEntrepreneursRunsSavesAndResumes) {
  std::string pattern;
  for (int r = 0; r < 60; ++r) {
    for (int c = 0; c < 70; ++c) pattern += (r * 70 + c) % 11 == 0 ? "UD " : "UC ";
    pattern += "\n";
  }
  ASSERT_FALSE(SaveFileSafely(dir_ / "p.txt", pattern));
  const std::string setUp = " --size 60,70 --all-pairs on --neighbourhood 13 --iterations 2 --mutation-frequency 0.1 ";
  ASSERT_EQ(Run("--seed 5" + setUp + "--pattern p.txt --generations 1 --census c.csv --stats s.csv").status, 0);
  // 4200 players, each meeting its 24 random partners in each of 2 iterations.
  EXPECT_EQ(Read("s.csv").substr(Read("s.csv").find('\n') + 1, 9), "1,100800,");
  EXPECT_NE(Read("c.csv").find(",UC,"), std::string::npos) << Read("c.csv").substr(0, 400);
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 4 --save straight.dpt --stats straight.csv").status, 0);
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 2 --save half.dpt").status, 0);
  const Finished resumed = Run("--world half.dpt --resume --generations 2 --save resumed.dpt --stats resumed.csv");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(Read("resumed.dpt"), Read("straight.dpt"));
  EXPECT_EQ(RowsFrom(Read("resumed.csv"), 1), RowsFrom(Read("straight.csv"), 3));
  PopulationStore s = StartUpStore(1);
  ASSERT_TRUE(LoadWorld(s, dir_ / "resumed.dpt", kNoObservers).loaded);
  EXPECT_EQ(s.playerCount, 4200);
  EXPECT_FALSE(s.worldLattice.has_value());
}

// A world large enough for its generations to be shared: the same bytes on 1 thread and on 15.
TEST_F(Runner, ThreadsGiveTheBytesOfOneThread) {
  for (const char* rule : {"replicator", "fermi --noise 0.5"}) {
    SCOPED_TRACE(rule);
    const std::string run = "--seed 8 --size 260,260 --all-pairs on --neighbourhood 13 --iterations 2 --rule " +
                            std::string(rule) + " --mutation-frequency 0.1 --generations 3 --quiet";
    ASSERT_EQ(Run(run + " --threads 1 --save one.dpt --stats one.csv").status, 0);
    ASSERT_EQ(Run(run + " --threads 15 --save many.dpt --stats many.csv").status, 0);
    EXPECT_EQ(Read("many.dpt"), Read("one.dpt"));
    EXPECT_EQ(Read("many.csv"), Read("one.csv"));
    EXPECT_EQ(RowsFrom(Read("one.csv"), 1).size(), 3u);
  }
}

// A Fermi run saved half-way goes on by the file's rule and noise, as the straight run.
TEST_F(Runner, AFermiRunResumesWithItsRuleAndNoise) {
  const std::string world = " --size 30,30 --all-pairs on --neighbourhood 4 --iterations 1 --rule fermi ";
  const std::string setUp = world + "--noise 0.5 ";
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 6 --save straight.dpt --stats straight.csv").status, 0);
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 3 --save half.dpt").status, 0);
  EXPECT_NE(Read("half.dpt").find("[Fermi]\r\n 1 \r\n 0.5 \r\n"), std::string::npos);
  const Finished resumed = Run("--world half.dpt --resume --generations 3 --save resumed.dpt --stats resumed.csv");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(Read("resumed.dpt"), Read("straight.dpt"));
  EXPECT_EQ(RowsFrom(Read("resumed.csv"), 1), RowsFrom(Read("straight.csv"), 4));
  // The noise changes the run: the same seed at another K plays otherwise.
  ASSERT_EQ(Run("--seed 6" + world + "--noise 0.05 --generations 6 --save colder.dpt").status, 0);
  EXPECT_NE(Read("colder.dpt"), Read("straight.dpt"));
}

// A run of players updating one at a time saved half-way goes on updating so, as the straight
// run; the section that says so is written only then, and the run is the same on many threads.
TEST_F(Runner, ARunUpdatingOneAtATimeResumesSoAndIsTheSameOnThreads) {
  const std::string world = " --size 30,30 --all-pairs on --neighbourhood 0 --iterations 1 --rule fermi ";
  const std::string setUp = world + "--updating sequential --mutation-frequency 0.2 ";
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 6 --save straight.dpt --stats straight.csv").status, 0);
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 3 --save half.dpt").status, 0);
  EXPECT_NE(Read("half.dpt").find("\r\n[Secuencial]\r\n 1 \r\n"), std::string::npos);
  const Finished resumed = Run("--world half.dpt --resume --generations 3 --save resumed.dpt --stats resumed.csv");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(Read("resumed.dpt"), Read("straight.dpt"));
  EXPECT_EQ(RowsFrom(Read("resumed.csv"), 1), RowsFrom(Read("straight.csv"), 4));
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 6 --threads 8 --save threads.dpt --stats threads.csv").status, 0);
  EXPECT_EQ(Read("threads.dpt"), Read("straight.dpt"));
  EXPECT_EQ(Read("threads.csv"), Read("straight.csv"));
  // Synchronous is today's run, its file without the section.
  ASSERT_EQ(Run("--seed 6" + world + "--generations 6 --save lock.dpt").status, 0);
  ASSERT_EQ(Run("--seed 6" + world + "--updating synchronous --generations 6 --save synchronous.dpt").status, 0);
  EXPECT_EQ(Read("synchronous.dpt"), Read("lock.dpt"));
  EXPECT_EQ(Read("lock.dpt").find("[Secuencial]"), std::string::npos);
  EXPECT_NE(Read("lock.dpt"), Read("straight.dpt"));
}

// Replicator Dynamics cannot update one player at a time: refused in one line, given on the
// command line or met in a file (which then runs in lock-step, and cannot be resumed).
TEST_F(Runner, ReplicatorUpdatingOneAtATimeIsRefusedInOneLine) {
  const std::string refusal =
      "the rule \"Replicator Dynamics\" updates every player at once: it cannot take \"Players update one at a "
      "time in random order\"";
  EXPECT_EQ(Run("--rule replicator --updating sequential --generations 1").err, "zorlan-run: " + refusal + "\n");
  ExpectRefused("--rule replicator --updating sequential");
  ASSERT_EQ(Run("--seed 2 --rule fermi --updating sequential --generations 2 --save seq.dpt").status, 0);
  EXPECT_EQ(Run("--world seq.dpt --rule replicator --generations 1").err, "zorlan-run: " + refusal + "\n");
  // A world of Replicator Dynamics given the section by hand.
  ASSERT_EQ(Run("--seed 2 --generations 2 --save plain.dpt").status, 0);
  std::ofstream(dir_ / "replicator.dpt", std::ios::binary) << Read("plain.dpt") + "\r\n[Secuencial]\r\n 1 \r\n";
  const Finished warned = Run("--world replicator.dpt --generations 1 --save after.dpt");
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err, "zorlan-run: replicator.dpt: " + refusal + "; the players update in lock-step\n");
  EXPECT_EQ(Read("after.dpt").find("[Secuencial]"), std::string::npos);
  EXPECT_NE(Run("--world replicator.dpt --resume --generations 1").status, 0);
}

// A death-birth run saved half-way goes on by the file's rule and selection, as the straight run.
TEST_F(Runner, ADeathBirthRunResumesWithItsRuleAndSelection) {
  const std::string world =
      " --size 30,30 --all-pairs on --neighbourhood 0 --iterations 1 --rule death-birth --updating sequential ";
  const std::string setUp = world + "--selection 0.3 --mutation-frequency 0.2 ";
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 6 --save straight.dpt --stats straight.csv").status, 0);
  ASSERT_EQ(Run("--seed 6" + setUp + "--generations 3 --save half.dpt").status, 0);
  EXPECT_NE(Read("half.dpt").find("\r\n[Muerte-Nacimiento]\r\n 1 \r\n 0.3 \r\n"), std::string::npos);
  const Finished resumed = Run("--world half.dpt --resume --generations 3 --save resumed.dpt --stats resumed.csv");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(Read("resumed.dpt"), Read("straight.dpt"));
  EXPECT_EQ(RowsFrom(Read("resumed.csv"), 1), RowsFrom(Read("straight.csv"), 4));
  // The selection changes the run: the same seed at another w plays otherwise.
  ASSERT_EQ(Run("--seed 6" + world + "--selection 0.9 --mutation-frequency 0.2 --generations 6 --save strong.dpt")
                .status,
            0);
  EXPECT_NE(Read("strong.dpt"), Read("straight.dpt"));
}

// Death-birth replaces one player at a time: with lock-step updating it is refused in one line;
// a file of the rule without its updating runs one player at a time, and says so.
TEST_F(Runner, DeathBirthInLockStepIsRefusedInOneLine) {
  const std::string refusal =
      "the rule \"Death\u2013birth\" updates one player at a time: it needs \"Players update one at a time in "
      "random order\"";
  EXPECT_EQ(Run("--rule death-birth --generations 1").err, "zorlan-run: " + refusal + "\n");
  ExpectRefused("--rule death-birth --updating synchronous");
  EXPECT_EQ(Run("--selection 1.5").err, "zorlan-run: --selection: 1.5 is not a number 0..1\n");
  ASSERT_EQ(Run("--seed 2 --rule death-birth --updating sequential --generations 2 --save db.dpt").status, 0);
  EXPECT_EQ(Run("--world db.dpt --updating synchronous --generations 1").err, "zorlan-run: " + refusal + "\n");
  const std::string text = Read("db.dpt");
  const std::string updating = "\r\n[Secuencial]\r\n 1 \r\n";
  ASSERT_TRUE(text.ends_with(updating));
  std::ofstream(dir_ / "lockstep.dpt", std::ios::binary) << text.substr(0, text.size() - updating.size());
  const Finished warned = Run("--world lockstep.dpt --generations 1 --save after.dpt");
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err, "zorlan-run: lockstep.dpt: " + refusal + "; the players update one at a time\n");
  EXPECT_TRUE(Read("after.dpt").ends_with(updating));
}

// A bad argument is refused in one short line naming the option, the value and what it takes.
TEST_F(Runner, BadArgumentsAndRefusedFilesExitWithTwoAndOneLine) {
  fs::copy_file(std::string(ZORLAN_TEST_DATA) + "/truncated_5x5.dpt", dir_ / "truncated.dpt");
  struct Case {
    const char* arguments;
    const char* message;  // after "zorlan-run: "; none for the refused files
  };
  const Case cases[] = {
      {"--iterations 9", "--iterations: 9 is not a whole number 1..8"},
      {"--game 8", "--game: 8 is not a whole number 0..7"},
      {"--lattice 3,3,2", "--lattice: 3,3,2 is not 4 whole numbers C,R,GX,GY"},
      {"--lattice 1000,24,4,4", "--lattice: 1000,24,4,4 gives more than 2048 rows or 2048 columns"},
      {"--lattice 3,3,0,2", "--lattice: 3,3,0,2 is not C 3..1024, R 3..1024, GX and GY 1..4"},
      {"--size 4,3000", "--size: 4,3000 is not ROWS,COLUMNS, rows 5..2048 and columns 5..2048"},
      {"--size 20,20 --lattice 3,3,2,2", "--lattice excludes --size"},
      {"--size 20,20", "--size: a world without entrepreneurs needs --all-pairs on"},
      {"--payoffs 1,2,3", "--payoffs: 1,2,3 is not 8 numbers T1,...,S2, each -1000000000..1000000000"},
      {"--payoffs 1,3,1,1,4,0,3,nan",
       "--payoffs: 1,3,1,1,4,0,3,nan is not 8 numbers T1,...,S2, each -1000000000..1000000000"},
      {"--payoffs 1,3,1,1,4,0,3,2e9",
       "--payoffs: 1,3,1,1,4,0,3,2e9 is not 8 numbers T1,...,S2, each -1000000000..1000000000"},
      {"--mutation-frequency 1e999", "--mutation-frequency: 1e999 is not a number 0..1"},
      {"--mutation-frequency 1.5", "--mutation-frequency: 1.5 is not a number 0..1"},
      {"--thresholds 0.5,0,-1", "--thresholds: 0.5,0,-1 is not 3 numbers A,B,C, each 0..50"},
      {"--rule fast", "--rule: fast is not maximax, replicator, best, fermi or death-birth"},
      {"--mutations maybe", "--mutations: maybe is not on or off"},
      {"--generations abc", "--generations: abc is not a whole number ≥ 0"},
      {"--generations -5", "--generations: -5 is not a whole number ≥ 0"},
      {"--generations 3000000000", "--generations: 3000000000 is more than 2147483647"},
      {"--seed 1.5", "--seed: 1.5 is not a whole number 0..4294967295"},
      {"--check-period 0", "--check-period: 0 is not a whole number 1..100"},
      {"--check-period 101", "--check-period: 101 is not a whole number 1..100"},
      {"--seed", "--seed: a value is missing (0..4294967295)"},
      {"--rule \"$(printf '\\033[2J')\"", "--rule: \\x1b[2J is not maximax, replicator, best, fermi or death-birth"},
      {"--fill \"$(printf '\\033[2J%060d' 0)\"",
       "--fill: \\x1b[2J000000000000000000000000000000000000… is not random or portions"},
      {"--game 1 --payoffs 1,3,1,1,4,0,3,1", "--game excludes --payoffs"},
      {"--world truncated.dpt --lattice 3,3,2,2", "--world excludes --lattice"},
      {"--world missing.dpt", "--world: missing.dpt is not an existing file"},
      {"--world truncated.dpt", nullptr},
      {"--no-such-option", "--no-such-option is not an option (zorlan-run --help lists them)"},
      {"stray", "stray is not an option (zorlan-run --help lists them)"},
      {"--pattern missing.txt", "--pattern: missing.txt is not an existing file"},
      {"--all-pairs yes", "--all-pairs: yes is not on or off"},
      {"--updating on", "--updating: on is not sequential or synchronous"},
  };
  for (const Case& c : cases) {
    ExpectRefused(c.arguments);
    if (c.message) {
      EXPECT_EQ(Run(c.arguments).err, "zorlan-run: " + std::string(c.message) + "\n") << c.arguments;
    }
  }
  EXPECT_NE(Run("--world truncated.dpt").err.find("truncated.dpt:131: the file ends where Ego 1 x2 of player 13"),
            std::string::npos);
}

// Every place an output goes is checked before the first run, so that a long sweep never
// ends by losing what it ran.
TEST_F(Runner, UnwritablePlacesAreRefusedBeforeAnyRun) {
  fs::create_directories(dir_ / "sub");
  ASSERT_FALSE(SaveFileSafely(dir_ / "plain.txt", "x"));
  const std::pair<std::string, std::string> cases[] = {
      {"--seed 1 --stats no/such/folder/s.csv --save w.dpt",
       "--stats no/such/folder/s.csv: the folder no/such/folder does not exist"},
      {"--seed 1 --save sub", "--save sub: is a folder, not a file"},
      {"--seed 1 --census plain.txt/c.csv", "--census plain.txt/c.csv: plain.txt is not a folder"},
      {"--seeds 1-3 --history 'h{run}/s.csv' --table t.csv", "--history h1/s.csv: the folder h1 does not exist"},
      {"--seeds 1,2 --table sub", "--table sub: is a folder, not a file"},
      {"--seeds 1,2 --table no/t.csv --stats 's{run}.csv'", "--table no/t.csv: the folder no does not exist"},
  };
  for (const auto& [arguments, message] : cases) {
    const Finished f = Run(arguments + " --generations 1");
    EXPECT_EQ(f.status, 2) << arguments;
    EXPECT_EQ(f.err, "zorlan-run: " + message + "\n") << arguments;
  }
  for (const char* unwritten : {"w.dpt", "t.csv", "t.csv.partial", "s1.csv"}) EXPECT_FALSE(fs::exists(dir_ / unwritten));
}

// A device, a FIFO or "-" takes the bytes a file would hold, written in place: the device stays
// a device, and no temporary, journal or sidecar goes beside it. The devices are made in the
// test's folder (the null and the full device's numbers), and "stdout" there is a link to the
// process's own descriptor 1, so nothing outside the folder is written.
TEST_F(Runner, SpecialFilesAndTheStandardOutputAreWrittenInPlace) {
  const std::pair<std::string, bool> outputs[] = {  // the option, and whether a sidecar names its sweep
      {"--seed 5 --generations 3 --save", false},
      {"--seed 5 --generations 3 --check-period 1 --stats", false},
      {"--seed 5 --generations 3 --check-period 1 --history", false},
      {"--seed 5 --generations 3 --check-period 1 --census", false},
      {"--seeds 5,6 --generations 3 --table", true},
  };
  const auto isCharacterDevice = [this](const char* name) {
    struct stat st {};
    return ::stat((dir_ / name).c_str(), &st) == 0 && S_ISCHR(st.st_mode);
  };
  if (::mknod((dir_ / "null").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0 ||
      ::mknod((dir_ / "full").c_str(), S_IFCHR | 0600, ::makedev(1, 7)) != 0)
    GTEST_SKIP() << "making a device needs root: " << std::strerror(errno);
  fs::create_symlink("/proc/self/fd/1", dir_ / "stdout");
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& [output, sweep] : outputs) {
    ASSERT_EQ(Run(output + " file.out").status, 0) << output;
    const std::string expected = Read("file.out");
    ASSERT_GT(expected.size(), 20u) << output;

    for (const char* name : {"-", "stdout"}) {  // the standard output is a file here
      const Finished standard = Run(output + " " + name);
      EXPECT_EQ(standard.status, 0) << output << " " << name << ": " << standard.err;
      EXPECT_EQ(standard.out, expected) << output << " " << name;
    }

    std::string fromFifo;
    std::thread reader([&] {
      std::ifstream in(fifo, std::ios::binary);
      fromFifo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    const Finished piped = Run(output + " fifo");
    // Lets the reader go should the runner never have opened the FIFO.
    const int release = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (release >= 0) ::close(release);
    reader.join();
    EXPECT_EQ(piped.status, 0) << output << ": " << piped.err;
    EXPECT_EQ(fromFifo, expected) << output;
    struct stat st {};
    EXPECT_TRUE(::stat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << output;

    const Finished null = Run(output + " null");
    EXPECT_EQ(null.status, 0) << output << ": " << null.err;
    const Finished full = Run(output + " full");
    EXPECT_EQ(full.status, 1) << output;
    EXPECT_EQ(full.err, "zorlan-run: full: cannot be written: No space left on device\n") << output;
    for (const char* device : {"null", "full"}) EXPECT_TRUE(isCharacterDevice(device)) << output << " " << device;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "stdout"))) << output;
    for (const char* beside : {"null.partial", "null.sweep", "full.partial", "full.sweep", "stdout.partial",
                               "stdout.sweep", "fifo.partial", "fifo.sweep", "-", "-.partial", "-.sweep"})
      EXPECT_FALSE(fs::exists(dir_ / beside)) << output << " " << beside;
    EXPECT_EQ(fs::exists(dir_ / "file.out.sweep"), sweep) << output;
  }
  // The standard output a pipe, read through the folder's "stdout" link.
  ASSERT_EQ(Run("--seed 5 --generations 3 --stats s.csv").status, 0);
  const std::string piped = "cd '" + dir_.string() + "' && '" ZORLAN_RUN "' --seed 5 --generations 3 --stats stdout "
                            "2>err.txt | cat >piped.csv";
  ASSERT_EQ(std::system(piped.c_str()), 0);
  EXPECT_EQ(Read("err.txt"), "");
  EXPECT_EQ(Read("piped.csv"), Read("s.csv"));
}

TEST_F(Runner, HelpShowsEveryOptionWithItsDefault) {
  const Finished f = Run("--help");
  EXPECT_EQ(f.status, 0);
  for (const char* text :
       {"--seed UINT:0..4294967295=the clock", "--lattice TEXT:C,R,GX,GY/...=3,3,2,2", "=random",
        "--generations INT:≥ 0=100", "--check-period TEXT:1..100,...=10", "--save TEXT=not written",
        "--view-mutations TEXT:{on,off},...=unchanged", "--quiet=off", "--world TEXT:FILE=a new world",
        "--seeds TEXT:A-B,...=the --seed", "--table TEXT=not written", "--jobs INT:≥ 1=the cores",
        "--census TEXT=not written", "--all-pairs TEXT:{on,off},...=unchanged",
        "--self-play TEXT:{on,off},...=unchanged", "--pattern TEXT:FILE=none",
        "a sweep has at most 100000 runs", "--seed-scheme TEXT:{sum,splitmix64}=splitmix64"})
    EXPECT_NE(f.out.find(text), std::string::npos) << text;
}

TEST_F(Runner, VersionIsTheProgramsOwnAndNamedInTheWorldsItSaves) {
  const std::string version = ProgramVersion();
  const Finished f = Run("--version");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out, "zorlan-run " + version + "\n");
  EXPECT_EQ(f.err, "");
  EXPECT_NE(Run("--help").out.find("--version"), std::string::npos);
  ASSERT_EQ(Run("--seed 3 --generations 1 --save w.dpt").status, 0);
  EXPECT_NE(Read("w.dpt").find("\r\n[Programa]\r\nZorlan " + version + "\r\n"), std::string::npos);
}

TEST_F(Runner, NoProgressBarWhenStderrIsNoTerminal) {
  // The fixture sends stderr to a file, so the bar has no terminal to draw on.
  const Finished f = Run("--seed 2 --generations 3");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.err, "");
  EXPECT_EQ(f.out, "");
}

}  // namespace
}  // namespace zorlan
