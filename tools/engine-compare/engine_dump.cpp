// Runs a fixed table of set-ups generation by generation and prints, after each generation,
// fingerprints of everything the store holds: genomes, lists, run values, every entry of the
// generation's memory over its whole index ranges (read through the memory's accessors, so the
// same source builds against any layout of the arrays), the cooperation sums, the generator's
// next draws, and what the engine told its follower. Built against two versions of the
// engine, the two outputs must be identical (tools/engine-compare/compare.sh).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/generation.h"
#if __has_include("engine/run_control.h")
#include "engine/run_control.h"  // engines since the run got its own header
#endif
#if __has_include("engine/option_changes.h")
#include "engine/option_changes.h"
#else
#include "engine/menu_choices.h"  // engines before the options' table
#endif
#if __has_include("engine/neighbour_lists.h")
#include "engine/neighbour_lists.h"  // engines that work out a torus's lists
#endif
#include "engine/neighbourhoods.h"
#include "engine/startup.h"
#include "games/game_analysis.h"
// Relative to this file: the fingerprint of this tree, whichever tree the engine comes from.
#include "../../tests/engine/fingerprint.h"

namespace zorlan {
namespace {

// p's neighbour list, slots 0..24.
#if __has_include("engine/neighbour_lists.h")
auto ListOf(const PopulationStore& s, int p) { return NeighbourLists(s).Row(p); }
#else
auto ListOf(const PopulationStore& s, int p) { return s.neighbourList[p]; }  // engines that keep every list
#endif

// Hashes every meeting of the selected player the engine tells and every mutation it reports.
class Watcher : public SimulationObserver {
 public:
  void SelectedPlayerMet(const SelectedMeeting& d) override {
    for (float v : {d.si, d.ownCi, d.ownEi, d.ownDisp, d.ownMove, d.partnerCi, d.partnerEi, d.partnerDisp, d.partnerMove})
      shown.Add(v);
    shown.Add(static_cast<int64_t>(d.move));
    shown.Add(static_cast<int64_t>(d.partner));
  }
  void PlayerMutated(int p) override { shown.Add(static_cast<int64_t>(-p)); }
  Fingerprint shown;
};

// SetUps() fills this by position, so inserting or moving a field changes the meaning of its rows.
// `rule` and `sum` count from 1, and `indices` holds three flags as bits.
struct SetUp {
  uint32_t seed;
  LatticeShape lattice;
  int type, reserve, iterations;  // reserve 0: the one the type sets
  int game, rule, sum, indices, recordMode;
  bool successive, mutations, complete, pure, same, copyLook;
  float survive, reproduce, surviveToday, frequency;
};

// Every neighbourhood type with several sets of options, each varying one thing or a few
// at once; the world sizes include the largest.
std::vector<SetUp> SetUps() {
  std::vector<SetUp> all;
  const LatticeShape small{3, 3, 2, 2}, oblong{4, 3, 2, 3}, largest{10, 10, 3, 4}, tight{5, 4, 1, 1};
  // Six rows for each of 15 types and the four after the loop make 94 set-ups. A row's place in
  // the list is the number printed first on its lines, so a row added anywhere but at the end
  // renumbers those behind it.
  for (int type = 0; type < 15; ++type) {
    // The step of 17 is wider than the offsets 0 to 5 used within a type, so no two rows share a
    // seed: type 0 takes 1000 to 1005 and type 1 begins at 1017.
    const uint32_t seed = 1000u + static_cast<uint32_t>(type) * 17u;
    all.push_back({seed, small, type, 0, 4, 0, 2, 2, 3, 0, false, true, false, false, false, true, 0, 0, 0, 0.05f});
    all.push_back({seed + 1, oblong, type, 0, 3, 4, 1, 1, 7, 1, true, true, true, false, false, false, 0, 0, 0, 0.2f});
    all.push_back({seed + 2, small, type, 1, 5, 5, 3, 3, 5, 0, false, true, false, true, true, true, 0.5f, 0.3f, 0.4f, 0.1f});
    all.push_back({seed + 3, tight, type, 2, 8, 2, 2, 2, 6, 1, true, false, false, false, false, false, 0, 0, 0.6f, 0});
    all.push_back({seed + 4, small, type, 0, 2, 6, 1, 3, 1, 0, true, true, false, false, true, false, 1.0f, 2.0f, 1.2f, 0.3f});
    all.push_back({seed + 5, oblong, type, 0, 8, 1, 2, 1, 2, 1, false, true, true, true, false, true, 0, 0, 0, 1});
  }
  all.push_back({7, largest, 12, 1, 8, 0, 2, 2, 3, 0, false, true, false, false, false, true, 0, 0, 0, 0.05f});
  all.push_back({8, largest, 13, 0, 8, 0, 2, 2, 3, 0, false, true, false, false, false, true, 0, 0, 0, 0.05f});
  all.push_back({9, largest, 14, 3, 6, 3, 1, 1, 7, 1, true, true, true, false, true, false, 0, 0, 0.3f, 0.2f});
  all.push_back({10, largest, 8, 2, 8, 7, 3, 3, 5, 1, false, true, false, false, false, false, 0.2f, 0.1f, 0.5f, 0.1f});
  return all;
}

// The store's 101 cooperation samples of each group, under the name the engine gives them.
template <class Cooperation>
const auto& CooperationSamples(const Cooperation& cooperation) {
  if constexpr (requires { cooperation.samples; })
    return cooperation.samples;
  else
    return cooperation.history;
}

// The iterations of the next start, under the name the engine gives them.
template <class Settings>
void SetNextIterations(Settings& settings, uint8_t iterations) {
  if constexpr (requires { settings.nextIterations; })
    settings.nextIterations = iterations;
  else
    settings.iterationsBar = iterations;
}

PopulationStore Prepared(const SetUp& u) {
  PopulationStore s = StartUpStore(u.seed);
  if (!CreateLatticeWorld(s, u.lattice, kNoObservers)) {
    std::fprintf(stderr, "no world for seed %u\n", u.seed);
    std::exit(1);
  }
  SelectGame(s, u.game);
  DeriveGameAnalysis(s);
  // The rule and sum are the menus' positions, whether the engine names them by an enum or by a number.
  ChooseRule(s, static_cast<decltype(s.settings.transitionRule)>(u.rule - 1));
  ChooseSum(s, static_cast<decltype(s.settings.payoffSumMode)>(u.sum - 1));
  SimulationOptions& o = s.settings.options;
  o.successiveMoves = u.successive;
  o.mutationsOn = u.mutations;
  o.completeMutation = u.complete;
  o.playOnly0or1 = u.pure;
  o.copyLook = u.copyLook;
  for (int i = 0; i < 3; ++i) o.indexChecks[i] = (u.indices >> i) & 1;
  SetSameNeighbours(s, u.same);
  SelectType(s, u.type);
  if (u.reserve > 0) SetReserve(s, u.reserve);
  SetNextIterations(s.settings, static_cast<uint8_t>(u.iterations));
  s.settings.recordMode = static_cast<uint8_t>(u.recordMode);
  s.parameters.minSurviveGeneration = u.survive;
  s.parameters.minReproduce = u.reproduce;
  s.parameters.minSurviveToday = u.surviveToday;
  s.parameters.mutationFrequency = u.frequency;
  s.parameters.coopCheckPeriod = 1;
#ifdef ZORLAN_SEED_SCHEME_SUM
  s.random.scheme = SeedScheme::Sum;  // the only scheme of a tree compared with one before the schemes
#endif
  return s;
}

// MeetingTable [p][j][e] as one number: the partner, + 2048 when met before in the iteration,
// or the record; read the same through the table's accessors of any version.
template <class Memory>
int64_t TableValue(const Memory& m, int p, int j, int e) {
  if constexpr (requires { m.MetBefore(p, j); })
    return e == 0 ? m.MeetingPartner(p, j) + (m.MetBefore(p, j) ? 2048 : 0) : m.MeetingRecord(p, j);
  else
    return m.MeetingTable(p, j, e);
}

// Each line carries set-up, generation and part before the value, padded to 16 hex digits, so a
// plain text comparison shows where two engines first part.
void Print(int setUp, int generation, const char* what, const Fingerprint& f) {
  std::printf("%d %d %s %016llx\n", setUp, generation, what, static_cast<unsigned long long>(f.value()));
}

void PrintStore(int setUp, int generation, const PopulationStore& s, Watcher& watcher) {
  const GenerationMemory& m = s.memory;
  const int n = s.playerCount, k = m.neighbours, l = m.pairLength, meetings = m.meetings;
  Fingerprint genomes, lists, run, counters, log, table, records, histories, scores, cooperation, draws;
  for (int p = 0; p <= n; ++p) {
    for (const auto& slot : s.genome) AddGenome(genomes, slot[p]);
    for (int q : ListOf(s, p)) lists.Add(static_cast<int64_t>(q));
    run.Add(static_cast<int64_t>(s.run.modelChoice[p]));
    run.Add(static_cast<int64_t>(s.run.outToday[p]));
  }
  for (const auto& slot : s.entrepreneurFlag)
    for (uint8_t v : slot) genomes.Add(static_cast<int64_t>(v));
  run.Add(static_cast<int64_t>(s.run.generationCounter));
  run.Add(static_cast<int64_t>(s.run.loggedMutationCount));
  for (int p = 0; p <= n; ++p) {
    for (int i = -1; i <= meetings; ++i) counters.Add(static_cast<int64_t>(m.MoveCounter(p, i)));
    for (int i = 0; i <= meetings; ++i)
      for (int e = 2; e <= 4; ++e) log.Add(static_cast<int64_t>(m.MeetingLog(p, i, e)));
    for (int j = 0; j <= k; ++j)
      for (int e = 0; e <= 1; ++e) table.Add(TableValue(m, p, j, e));
    for (int r = 0; r <= k; ++r)
      for (int i = 0; i <= l; ++i) {
        records.Add(m.PairCi(p, r)[i]);
        records.Add(m.PairEi(p, r)[i]);
      }
    for (int i = 0; i <= meetings; ++i) {
      histories.Add(m.HistoryCi(p)[i]);
      histories.Add(m.HistoryEi(p)[i]);
    }
    scores.Add(m.Score(p, 0));
    scores.Add(m.Score(p, 1));
  }
  for (int g = 0; g < 2; ++g) {
    cooperation.Add(s.cooperation.sum[g]);
    cooperation.Add(static_cast<int64_t>(s.cooperation.count[g]));
    for (float v : CooperationSamples(s.cooperation)[g]) cooperation.Add(v);
  }
  Random next = s.random;
  for (int i = 0; i < 4; ++i) draws.Add(Uniform(next));
  Print(setUp, generation, "genomes", genomes);
  Print(setUp, generation, "lists", lists);
  Print(setUp, generation, "run", run);
  Print(setUp, generation, "counters", counters);
  Print(setUp, generation, "log", log);
  Print(setUp, generation, "table", table);
  Print(setUp, generation, "records", records);
  Print(setUp, generation, "histories", histories);
  Print(setUp, generation, "scores", scores);
  Print(setUp, generation, "cooperation", cooperation);
  Print(setUp, generation, "draws", draws);
  Print(setUp, generation, "shown", watcher.shown);
}

}  // namespace
}  // namespace zorlan

int main(int argc, char** argv) {
  using namespace zorlan;
  const int generations = argc > 1 ? std::atoi(argv[1]) : 5;
  const std::vector<SetUp> setUps = SetUps();
  for (int i = 0; i < static_cast<int>(setUps.size()); ++i) {
    PopulationStore s = Prepared(setUps[i]);
    Watcher watcher;
    const EngineObservers observers{&watcher, nullptr};
    ToggleRun(s, RunMode::OnTimer, observers);
    for (int g = 1; g <= generations; ++g) {
      s.run.selectedPlayer = 1 + (g * 7 + i) % s.playerCount;
      TimerTick(s, observers);
      PrintStore(i, g, s, watcher);
    }
  }
  return 0;
}
