#include "engine/generation.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/comparison_score.h"
#include "engine/cooperation_samples.h"
#include "engine/meeting.h"
#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "engine/sequential_generation.h"
#include "engine/transition_rules.h"
#include "engine/worker_pool.h"
#include "strategies/mutation.h"

namespace zorlan {
namespace {

struct PairRecords {
  int mine, partners;
};

// In the first iteration a partner met before shares the records of that first meeting;
// writes both players' meeting table entries, where the table is kept. Only lists that may
// repeat (`metBits` then holds, for every player, bit q % 64 of each partner q met so far) can
// bring a partner twice.
PairRecords FirstIterationRecords(GenerationMemory& m, int i, int q, int mi, int mq, uint64_t* metBits) {
  PairRecords records{mi, mq};
  if (m.table.empty()) return records;
  bool metBefore = false;
  TableEntry* const mine = m.table.data() + m.TableRow(i, 1) - 1;  // mine[j]: meeting j
  if (metBits != nullptr) {
    if (metBits[i] >> (q & 63) & 1)
      for (int j = 1; j < mi; ++j)
        if (mine[j].partner == q && !mine[j].metBefore) {
          metBefore = true;
          records = {mine[j].record, m.table[m.TableRow(q, mine[j].partnerMeeting)].record};
          break;
        }
    metBits[i] |= uint64_t{1} << (q & 63);
    metBits[q] |= uint64_t{1} << (i & 63);
  }
  const auto u8 = [](int v) { return static_cast<uint8_t>(v); };
  mine[mi] = {q, u8(records.mine), u8(mq), metBefore};
  m.table[m.TableRow(q, mq)] = {i, u8(records.partners), u8(mi), metBefore};
  return records;
}

// Counts the first iteration's meetings, writes their meeting table and lists its trades: the
// meetings of an entrepreneur and a client or, when roles do not count, every meeting, the
// visiting player as player 1.
void PairFirstIteration(PopulationStore& s, bool allPairs) {
  GenerationMemory& m = s.memory;
  const int n = s.playerCount;
  uint8_t* const meetingsSoFar = m.meetingsSoFar.data();
  const NeighbourLists lists(s);
  std::vector<uint64_t> metBits(ListsMayRepeat(s) ? n + 1 : 0, 0);
  m.trades.clear();
  m.sweptRuns.clear();
  const std::vector<int> slots = PlayedSlots(s.settings.neighbourhoodInForce);
  m.trades.reserve(slots.size() * static_cast<size_t>(n));  // room for all, never twice as much
  for (int k : slots) {
    for (int i = 1; i <= n; ++i) {
      const int q = lists(i, k);
      const int mi = ++meetingsSoFar[i];
      const int mq = ++meetingsSoFar[q];
      const PairRecords records = FirstIterationRecords(m, i, q, mi, mq, metBits.empty() ? nullptr : metBits.data());
      const bool entrepreneur = IsEntrepreneur(s, Current, i);
      if (!allPairs && entrepreneur == IsEntrepreneur(s, Current, q)) continue;
      const auto u8 = [](int v) { return static_cast<uint8_t>(v); };
      if (allPairs || entrepreneur)
        m.trades.push_back({i, q, u8(records.mine), u8(records.partners), u8(mi), u8(mq)});
      else
        m.trades.push_back({q, i, u8(records.partners), u8(records.mine), u8(mq), u8(mi)});
    }
  }
}

// Reorders the trades so that each entrepreneur's meetings come together as far as its
// clients allow: a meeting is taken only once both players have had every meeting they had
// before it, so that each player's own meetings keep their order (and so every result stays
// the same), while the entrepreneur's state stays in the cache from one meeting to the next.
void GroupByEntrepreneur(std::vector<TradeMeeting>& trades, int players) {
  const int n = static_cast<int>(trades.size());
  // Each player's trades in order, players one after the other.
  std::vector<int32_t> start(players + 2, 0), next(players + 1, 0), own(2 * static_cast<size_t>(n));
  for (const TradeMeeting& t : trades) ++start[t.e + 1], ++start[t.c + 1];
  for (int p = 1; p <= players + 1; ++p) start[p] += start[p - 1];
  std::vector<int32_t> fill(start.begin(), start.end() - 1);
  std::vector<PlayerIndex> entrepreneurs;
  for (int k = 0; k < n; ++k) {
    if (fill[trades[k].e] == start[trades[k].e]) entrepreneurs.push_back(trades[k].e);
    own[fill[trades[k].e]++] = k;
    own[fill[trades[k].c]++] = k;
  }
  for (int p = 0; p <= players; ++p) next[p] = start[p];
  std::vector<TradeMeeting> grouped;
  grouped.reserve(n);
  while (static_cast<int>(grouped.size()) < n)
    for (PlayerIndex e : entrepreneurs)
      while (next[e] < start[e + 1]) {
        const int k = own[next[e]];
        const int c = trades[k].c;
        if (own[next[c]] != k) break;  // the client has an earlier meeting still to come
        grouped.push_back(trades[k]);
        ++next[e], ++next[c];
      }
  trades = std::move(grouped);
}

// Reorders every neighbour pair's meetings, slot after slot in the visiting order, so that the
// slots are played together, each slot as little behind the one before as its players'
// earlier meetings allow: a meeting is taken once both players have had all their meetings
// before it (their meeting numbers tell), so each player's own meetings keep their order and
// every result stays the same, while the world is swept once rather than once a slot. Each
// player meets a partner once (no repeats, nobody meets itself).
void SweepSlots(std::vector<TradeMeeting>& trades, int players) {
  const size_t total = trades.size();
  if (players < 1 || total % players != 0) return;
  const size_t slots = total / players;
  constexpr size_t kLead = 256;  // the first slot's meetings taken at a time
  std::vector<uint8_t> done(players + 1, 0);
  std::vector<size_t> next(slots);
  for (size_t k = 0; k < slots; ++k) next[k] = k * players;
  std::vector<TradeMeeting> swept;
  swept.reserve(total);
  while (swept.size() < total) {
    const size_t before = swept.size();
    for (size_t k = 0; k < slots; ++k) {
      const size_t end = (k + 1) * players, stop = k == 0 ? std::min(end, next[0] + kLead) : end;
      while (next[k] < stop) {
        const TradeMeeting& t = trades[next[k]];
        if (done[t.e] != t.me - 1 || done[t.c] != t.mc - 1) break;
        swept.push_back(t);
        ++done[t.e], ++done[t.c];
        ++next[k];
      }
    }
    if (swept.size() == before) return;  // lists unlike a lattice's: kept in the visiting order
  }
  trades = std::move(swept);
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Whether the memory keeps the pairing of this torus, code, entrepreneurs and mode.
bool PairingKept(const PopulationStore& s, bool allPairs) {
  const GenerationMemory& m = s.memory;
  return s.neighbourList.empty() && m.pairedRows == s.worldRows && m.pairedColumns == s.worldColumns &&
         m.pairedCode == s.settings.neighbourhoodInForce && m.pairedAllPairs == allPairs &&
         SameBytes(m.pairedEntrepreneurs, s.entrepreneurFlag[Current]);
}

// Below the size shared among threads, a generation keeps more of its meetings' memory for
// speed: the room counted from the trades, each trade located once for all iterations.
bool SmallWorld(const PopulationStore& s) { return s.playerCount < kPlayersSharedAmongThreads; }

// The trades the threads share out: the memory's, or those it keeps as their slots read back.
const std::vector<TradeMeeting>& TradesOf(const PopulationStore& s, const GenerationPlan& plan) {
  return s.memory.sweptRuns.empty() ? s.memory.trades : plan.trades;
}

// The first iteration's meeting table and trades, worked out or, on a torus's lists, taken
// from the memory when they are the same. Returns whether they were worked out.
bool MeetFirstIteration(PopulationStore& s, GenerationPlan& plan) {
  GenerationMemory& m = s.memory;
  const uint8_t code = s.settings.neighbourhoodInForce;
  const bool redrawn = !RandomSlots(code).empty();
  if (PairingKept(s, plan.allPairs)) {
    std::fill(m.meetingsSoFar.begin() + 1, m.meetingsSoFar.end(), static_cast<uint8_t>(m.neighbours));
    return false;
  }
  StartMeetingTable(s);
  PairFirstIteration(s, plan.allPairs);
  static std::atomic<uint64_t> tradesWorkedOut = 0;
  m.tradesName.id = ++tradesWorkedOut;
  if (!plan.allPairs) {
    GroupByEntrepreneur(m.trades, s.playerCount);
  } else if (!redrawn && !ListsMayRepeat(s)) {
    SweepSlots(m.trades, s.playerCount);
    if (m.table.empty() && !SmallWorld(s)) SweepIntoRuns(m, TorusOf(s), PlayedSlots(code));
  }
  m.pairedCode = code;
  m.pairedAllPairs = plan.allPairs;
  m.pairedRows = m.pairedColumns = 0;
  m.pairedEntrepreneurs.clear();
  if (!s.neighbourList.empty()) return true;  // lists drawn or set: worked out for each generation
  m.pairedRows = s.worldRows;
  m.pairedColumns = s.worldColumns;
  m.pairedEntrepreneurs = s.entrepreneurFlag[Current];
  return true;
}

bool SharedAmongThreads(const PopulationStore& s) {
  return GenerationThreads() > 1 && s.playerCount >= kPlayersSharedAmongThreads;
}

// Room for the moves the meetings that can play can make: each meets once in every iteration,
// and a record holds at most L of them. A meeting of the table is one of the trades when every
// pair plays or its players' roles differ.
// Below the size shared among threads, the room counted from the trades themselves, a few per
// player rather than K: each trade whose players both meet is a move of each in every
// iteration and a use of each one's record.
void LayOutForTrades(GenerationMemory& m, int iterations, const uint8_t* roles) {
  if (m.moveStart.back() != 0) layout::Drop(m);
  for (const TradeMeeting& t : m.trades) {
    if (!(roles[t.e] & roles[t.c] & kInMeetingsRole)) continue;
    m.moveStart[t.e] += iterations;
    m.moveStart[t.c] += iterations;
    layout::Use(m, t.e, t.re, iterations);
    layout::Use(m, t.c, t.rc, iterations);
  }
  layout::Place(m);
}

void LayOutForPlan(PopulationStore& s, const GenerationPlan& plan) {
  const uint8_t* const roles = plan.roles.data();
  if (SmallWorld(s)) return LayOutForTrades(s.memory, s.settings.iterations, roles);
  const bool allPairs = plan.allPairs;
  LayOutForTable(s.memory, s.settings.iterations, [roles, allPairs](int p, int q) {
    const bool trade = allPairs || ((roles[p] ^ roles[q]) & kEntrepreneurRole);
    return trade && (roles[p] & roles[q] & kInMeetingsRole);
  });
}

// The layout follows from the pairing, the roles, the iterations and L alone: it is kept while
// they are the same (the memory's reset keeps it with the same L), and laid out anew otherwise.
void LayOutUnlessKept(PopulationStore& s, const GenerationPlan& plan, bool paired) {
  GenerationMemory& m = s.memory;
  const int iterations = s.settings.iterations;
  if (!paired && m.laidOutIterations == iterations && SameBytes(m.laidOutRoles, plan.roles)) return;
  LayOutForPlan(s, plan);
  m.laidOutIterations = iterations;
  m.laidOutRoles = plan.roles;
}

// A later iteration t counts what the first one did, t x K meetings on.
void CountLaterIteration(GenerationMemory& m, int t) {
  std::fill(m.meetingsSoFar.begin() + 1, m.meetingsSoFar.end(), static_cast<uint8_t>((t + 1) * m.neighbours));
}

// Each player that can meet and is not out today plays itself once, in player order; the game
// is paid and counted, and a pay-off below MinSurviveToday ends the player's day.
void PlaySelfGames(PopulationStore& s, const GenerationPlan& plan, const MeetingRules& rules) {
  const MeetingMemory memory(s.memory);
  uint8_t* const outToday = s.run.outToday.data();
  uint8_t* const selfGames = s.memory.selfGames.data();
  ForEachRange(s.playerCount, kPlayersSharedAmongThreads / 2, [&](int begin, int end) {
    for (int p = begin + 1; p <= end; ++p) {
      if (!(plan.roles[p] & kInMeetingsRole) || outToday[p]) continue;
      const float paid = SelfGamePayoff(memory, rules, p, plan.profiles.Of(p));
      memory.scores[2 * p] += paid;
      ++selfGames[p];
      if (paid < rules.minSurviveToday) outToday[p] = 1;
    }
  });
}

// The selected player's meetings held while the threads play them, for its follower to be told
// on the calling thread: they are all in one piece of each step, so one thread at a time adds to
// them, in the player's order.
class HeldMeetings : public SimulationObserver {
 public:
  void SelectedPlayerMet(const SelectedMeeting& meeting) override { held_.push_back(meeting); }
  void TellTo(SimulationObserver& follower) const {
    for (const SelectedMeeting& meeting : held_) follower.SelectedPlayerMet(meeting);
  }

 private:
  std::vector<SelectedMeeting> held_;
};

// The meetings step by step, each step's pieces shared among the threads.
int PlayScheduled(const MeetingMemory& memory, MeetingRules rules, const MeetingSchedule& schedule,
                  const TradeMeeting* trades, int later, const MeetingPlayers& players) {
  SimulationObserver* const follower = rules.follower;
  HeldMeetings held;
  if (follower != nullptr) rules.follower = &held;
  std::atomic<int> unplayed = 0;
  for (int step = 0; step < schedule.Steps(); ++step) {
    const int first = schedule.stepStart[step];
    ForEachRange(schedule.stepStart[step + 1] - first, 1, [&](int begin, int end) {
      for (int piece = first + begin; piece < first + end; ++piece) {
        const int32_t at = schedule.pieceStart[piece];
        unplayed += PlayTrades(memory, rules, trades, schedule.order.data() + at, schedule.pieceStart[piece + 1] - at,
                               later, players);
      }
    });
  }
  if (follower != nullptr) held.TellTo(*follower);
  return unplayed;
}

// Plays the first iteration's meetings in their order, t x K meetings on; a player out today
// plays no more.
void PlayIteration(PopulationStore& s, int t, GenerationPlan& plan, const EngineObservers& observers) {
  const int later = t * s.memory.neighbours;
  const MeetingRules rules = RulesOf(s, observers);
  const MeetingMemory memory(s.memory);
  const GenerationProfiles& profiles = plan.profiles;
  const int kinds = static_cast<int>(profiles.kinds.size());
  if (t == 0) {
    plan.fixed.resize(static_cast<size_t>(kinds) * kinds);
    for (int a = 0; a < kinds; ++a)
      for (int b = 0; b < kinds; ++b)
        plan.fixed[a * kinds + b] =
            PlayFixedMeeting(rules, profiles.profiles[profiles.kinds[a]], profiles.profiles[profiles.kinds[b]]);
  }
  const MeetingPlayers players{plan.roles.data(),     profiles.of.data(), profiles.profiles.data(),
                               s.genome[Current].data(), s.run.outToday.data(), profiles.fixedOf.data(),
                               plan.fixed.data(),     kinds};
  const TradeMeeting* const trades = TradesOf(s, plan).data();
  const int count = static_cast<int>(s.memory.trades.size());
  if (SmallWorld(s)) {
    if (t == 0) LocateTrades(memory, trades, count, players, plan.located);
    plan.unplayed += PlayLocatedTrades(memory, rules, plan.located, later, players);
  } else if (SharedAmongThreads(s)) {
    plan.unplayed += PlayScheduled(memory, rules, plan.schedule, trades, later, players);
  } else if (!s.memory.sweptRuns.empty()) {
    const SweptTrades swept(TorusOf(s), PlayedSlots(s.settings.neighbourhoodInForce));
    plan.unplayed += PlaySweptTrades(memory, rules, swept, s.memory.sweptRuns, later, players);
  } else {
    plan.unplayed += PlayTrades(memory, rules, trades, nullptr, count, later, players);
  }
  if (plan.selfPlay) PlaySelfGames(s, plan, rules);
}

// A game against itself counts as one more game played, and the player itself as one more
// neighbour.
void ComputeComparisonScores(PopulationStore& s, bool selfPlay) {
  GenerationMemory& m = s.memory;
  const float neighbours = static_cast<float>(m.neighbours + (selfPlay ? 1 : 0));  // K of the run, and itself
  const PayoffSumMode mode = s.settings.payoffSumMode;
  ForEachRange(s.playerCount, kPlayersSharedAmongThreads / 2, [&](int begin, int end) {
    for (int p = begin + 1; p <= end; ++p) {
      const int games = m.MoveCounter(p, 0) + m.SelfGames(p);
      m.Score(p, 1) = ComparisonScore(mode, m.Score(p, 0), games, neighbours, m.Score(p, 1));
    }
  });
}

}  // namespace

void PlanGeneration(const PopulationStore& s, GenerationPlan& plan) {
  plan.allPairs = s.settings.options.allPairs;
  plan.selfPlay = s.settings.options.selfPlay;
  plan.roles.assign(s.playerCount + 1, 0);
  ForEachRange(s.playerCount, kPlayersSharedAmongThreads / 2, [&](int begin, int end) {
    for (int p = begin + 1; p <= end; ++p)
      plan.roles[p] = static_cast<uint8_t>((IsEntrepreneur(s, Current, p) ? kEntrepreneurRole : 0) |
                                           (s.genome[Current][p].searchByte < 24 ? kInMeetingsRole : 0));
  });
  WorkOutProfiles(s.genome[Current], plan.roles, plan.profiles);
  plan.unplayed = 0;
}

void RunIteration(PopulationStore& s, int t, GenerationPlan& plan, const EngineObservers& observers) {
  if (t == 0) {
    const bool paired = MeetFirstIteration(s, plan);
    LayOutUnlessKept(s, plan, paired);
    const int threads = GenerationThreads();
    if (SharedAmongThreads(s) &&
        (paired || plan.scheduledTrades != s.memory.tradesName.id || plan.scheduledThreads != threads)) {
      if (!s.memory.sweptRuns.empty())
        TradesFromRuns(s.memory.sweptRuns, TorusOf(s), PlayedSlots(s.settings.neighbourhoodInForce), plan.trades);
      ScheduleMeetings(TradesOf(s, plan), s.playerCount, plan.allPairs, threads, plan.schedule);
      plan.scheduledTrades = s.memory.tradesName.id;
      plan.scheduledThreads = threads;
    }
  } else {
    CountLaterIteration(s.memory, t);
  }
  PlayIteration(s, t, plan, observers);
}

void ApplyModels(PopulationStore& s, const EngineObservers& observers) {
  // The copies read the Previous genomes only, so they can all come first, on every thread;
  // then the mutations draw in player order.
  ForEachRange(s.playerCount, kPlayersSharedAmongThreads / 2, [&s](int begin, int end) {
    for (int p = begin + 1; p <= end; ++p) {
      const int model = s.run.modelChoice[p];
      if (model == 0)
        MakeEmpty(s, p);
      else if (model > 0 && model != p)
        CopyGenome(s, model, p, TakesBugColour(s, p, Previous));
    }
  });
  if (s.settings.options.mutationsOn)
    for (int p = 1; p <= s.playerCount; ++p)
      if (s.run.modelChoice[p] > 0 && Uniform(s.random) < s.parameters.mutationFrequency) Mutate(s, p, observers);
  // A mutation changes a genome only: the sums read the memory and the entrepreneurs.
  FeedEveryCooperationSum(s);
}

void RunGeneration(PopulationStore& s, const EngineObservers& observers) {
  if (s.settings.options.sequentialUpdating) return RunSequentialGeneration(s, observers);
  SimulationObserver* follower = observers.simulation;
  if (follower) follower->GenerationStarting();
  if (s.run.outToday.size() == static_cast<size_t>(s.playerCount) + 1)
    FillOnThreads(s.run.outToday, uint8_t{0});
  else
    s.run.outToday.assign(s.playerCount + 1, 0);
  const uint8_t code = s.settings.neighbourhoodInForce;
  if (code & kRandomNeighboursBit) {
    DrawRandomNeighbours(s, code);
    if (follower) follower->NeighboursChanged();
  }
  // The plan's arrays are kept from one generation to the next, so that none allocates and
  // zero-fills them anew; every generation writes what it reads of them.
  thread_local GenerationPlan plan;
  PlanGeneration(s, plan);
  if (plan.selfPlay) s.memory.selfGames.assign(s.playerCount + 1, 0);
  for (int t = 0; t < s.settings.iterations; ++t) {
    s.run.iteration = static_cast<uint8_t>(t);
    RunIteration(s, t, plan, observers);
  }
  // When every planned meeting was played, every history and record holds all it has room for.
  if (plan.unplayed > 0) ClearUnwritten(s.memory);
  ComputeComparisonScores(s, plan.selfPlay);
  ApplyTransitionRule(s);
  const bool viewMutations = s.settings.options.viewMutations;
  if (viewMutations) {
    s.run.loggedMutationCount = 0;
    if (follower) follower->MutationLogCleared();
  }
  ResetCooperationSums(s);
  ApplyModels(s, observers);
  RecordCooperationSamples(s);
  if (viewMutations && follower) follower->MutationLogCompleted();
  if (follower) follower->GenerationPlayed();
}

}  // namespace zorlan
