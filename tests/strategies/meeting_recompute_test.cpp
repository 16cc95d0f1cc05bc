// Past meetings recomputed from the memory arrays must give what the engine decided while
// it played them; the explanation of a meeting must rebuild the estimate the partner used.
#include "strategies/meeting_recompute.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/fresh_payoff.h"
#include "engine/generation.h"
#include "engine/option_changes.h"
#include "engine/run_control.h"
#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "engine/number_text.h"
#include "games/game_analysis.h"
#include "strategies/meeting_explanation.h"
#include "tests/engine/recording_observer.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

constexpr int kTypeMoore24 = 12;   // 24 inner and outer neighbours
constexpr int kTypeRandom24 = 13;  // 24 random neighbours
constexpr int kTypeMixed24 = 14;   // 12 fixed and 12 random

struct RunCase {
  std::string name;
  int type = kTypeMoore24;
  int reserve = 1;
  int iterations = 4;
  int recordMode = 0;
  std::array<bool, 3> indexChecks{true, true, false};
  bool successive = false;
  bool allPairs = false, selfPlay = false;
};

// A 9 x 9 world of random strategies that has run two generations under the case's run
// settings, frozen as a start of a run freezes them.
PopulationStore PlayedWorld(const RunCase& c, uint32_t seed) {
  PopulationStore s = CreatedWorld(seed);
  s.settings.options.indexChecks = c.indexChecks;
  s.settings.options.successiveMoves = c.successive;
  s.settings.options.mutationsOn = true;
  s.settings.options.allPairs = c.allPairs;
  s.settings.options.selfPlay = c.selfPlay;
  ChooseNeighbourhood(s, c.type, c.reserve, c.iterations);
  s.settings.recordMode = static_cast<uint8_t>(c.recordMode);
  RunGenerations(s, 2, kNoObservers);
  return s;
}

// One more generation with player p selected; the engine's rows for p, in move order.
std::vector<SelectedMeeting> NextGenerationShowing(PopulationStore& s, int p) {
  s.run.selectedPlayer = p;
  RecordingObserver window;
  ++s.run.generationCounter;
  AllocateGenerationMemory(s);
  ReseedForGeneration(s.random, s.run.generationCounter);
  RunGeneration(s, {&window, nullptr});
  return window.meetings;
}

std::vector<MeetingFromSide> RecomputedMeetings(const PopulationStore& s, int p) {
  std::vector<MeetingFromSide> played;
  for (int i = 1; i <= s.memory.MoveCounter(p, -1); ++i) {
    const LoggedMeeting m = ReadLoggedMeeting(s, p, i);
    if (m.role != 0) played.push_back(RecomputeFromSide(s, p, m));
  }
  return played;
}

float R3(float x) { return RoundDecimals(x, 3); }

// Both sides of a recomputed meeting as the play told them, to the three decimals shown.
void ExpectSidesAsPlayed(const MeetingFromSide& r, const SelectedMeeting& d) {
  EXPECT_EQ(r.si, d.si);
  EXPECT_EQ(r.own.ci, R3(d.ownCi));
  EXPECT_EQ(r.own.ei, R3(d.ownEi));
  EXPECT_EQ(r.own.disp, R3(d.ownDisp));
  EXPECT_EQ(r.own.move, R3(d.ownMove));
  EXPECT_EQ(r.partner.ci, R3(d.partnerCi));
  EXPECT_EQ(r.partner.ei, R3(d.partnerEi));
  EXPECT_EQ(r.partner.disp, R3(d.partnerDisp));
  EXPECT_EQ(r.partner.move, R3(d.partnerMove));
}

int FirstEntrepreneur(const PopulationStore& s) {
  for (int p = 1; p <= s.playerCount; ++p)
    if (IsEntrepreneur(s, Current, p)) return p;
  return 0;
}

// Players to look at: an entrepreneur, a client beside it, one diagonal to it and one two
// cells off.
std::vector<int> WatchedPlayers(const PopulationStore& s) {
  const int e = FirstEntrepreneur(s);
  const NeighbourLists lists(s);
  return {e, lists(e, 2), lists(e, 3), lists(e, 8)};
}

const std::vector<RunCase>& Cases() {
  static const std::vector<RunCase> cases = {
      {"fixed pairs", kTypeMoore24, 1, 4, 0, {true, true, false}},
      {"success recorded, all indices", kTypeMoore24, 1, 3, 1, {true, true, true}},
      {"Ei and Si only", kTypeMoore24, 1, 2, 0, {false, true, true}},
      {"random pairs, full reserve", kTypeRandom24, 24, 4, 0, {true, false, true}},
      {"random pairs, records fill up", kTypeRandom24, 1, 4, 1, {true, true, false}},
      {"half random", kTypeMixed24, 2, 5, 0, {true, false, false}},
      {"every pair", kTypeMoore24, 1, 3, 0, {true, true, false}, false, true},
      {"every pair, random, against themselves", kTypeRandom24, 2, 4, 1, {true, true, true}, false, true, true},
  };
  return cases;
}

TEST(RecomputeMeeting, GivesWhatTheEngineDecidedDuringTheGeneration) {
  for (const RunCase& c : Cases()) {
    const PopulationStore played = PlayedWorld(c, 22);  // a world where every watched player meets someone
    for (int p : WatchedPlayers(played)) {
      PopulationStore s = played;
      const std::vector<SelectedMeeting> shown = NextGenerationShowing(s, p);
      const std::vector<MeetingFromSide> recomputed = RecomputedMeetings(s, p);
      ASSERT_FALSE(shown.empty()) << c.name << ", player " << p;
      ASSERT_EQ(recomputed.size(), shown.size()) << c.name << ", player " << p;
      for (size_t k = 0; k < shown.size(); ++k) {
        const SelectedMeeting& d = shown[k];
        const MeetingFromSide& r = recomputed[k];
        SCOPED_TRACE(c.name + ", player " + std::to_string(p) + ", move " + std::to_string(k + 1));
        ASSERT_EQ(d.move, static_cast<int>(k) + 1);
        EXPECT_EQ(r.meeting.partner, d.partner);
        ExpectSidesAsPlayed(r, d);
      }
    }
  }
}

class MeetingsTold : public SimulationObserver {
 public:
  void SelectedPlayerMet(const SelectedMeeting& meeting) override { told.push_back(meeting); }
  std::vector<SelectedMeeting> told;
};

// Player 1's pay-off (or player 2's) of the moves x1 and x2.
float PaidOf(const GameAnalysis& a, int role, float x1, float x2) {
  const PayoffCoefficients& k = a.coefficients[role - 1];
  return role == 1 ? k.joint * x1 * x2 + k.own * x1 + k.other * x2 + k.base
                   : k.joint * x1 * x2 + k.own * x2 + k.other * x1 + k.base;
}

// With players updating one at a time the memory keeps each player's fresh play and no pair
// records: a meeting seen from a player's side is the one its fresh play played, from the
// genomes the generation found, and the meetings pay what that play paid.
TEST(RecomputeMeeting, GivesTheFreshPlayOfPlayersUpdatingOneAtATime) {
  const std::vector<RunCase> cases = {
      {"fixed pairs, reserve 3", kTypeMoore24, 3, 3, 0, {true, true, false}},
      {"random pairs, success recorded", kTypeRandom24, 2, 4, 1, {true, true, true}},
      {"every pair, successive", kTypeMixed24, 3, 2, 0, {true, false, true}, true, true},
  };
  for (const RunCase& c : cases) {
    PopulationStore s = PlayedWorld(c, 22);
    s.settings.options.sequentialUpdating = true;
    ChooseRule(s, TransitionRule::kMaxiMax);
    RunGenerations(s, 2, kNoObservers);
    PopulationStore before = s;  // the world as the next generation finds it
    RunGenerations(s, 1, kNoObservers);
    before.neighbourList = s.neighbourList;  // the random slots the generation drew
    FreshPayoffs fresh(before);
    int changed = 0;  // watched players whose genome the generation changed
    for (int p : WatchedPlayers(before)) {
      SCOPED_TRACE(c.name + ", player " + std::to_string(p));
      MeetingsTold played;
      const FreshPlay play = fresh.PlayTelling(before, p, played);
      ASSERT_EQ(play.total, s.memory.Score(p, 0));
      changed += !(s.genome[Current][p] == before.genome[Current][p]);
      const std::vector<MeetingFromSide> recomputed = RecomputedMeetings(s, p);
      ASSERT_FALSE(played.told.empty());
      ASSERT_EQ(recomputed.size(), played.told.size());
      float paid = 0;
      for (size_t k = 0; k < recomputed.size(); ++k) {
        const SelectedMeeting& d = played.told[k];
        const MeetingFromSide& r = recomputed[k];
        SCOPED_TRACE("move " + std::to_string(k + 1));
        ExpectSidesAsPlayed(r, d);
        const bool first = r.meeting.role == 1;
        paid += PaidOf(s.analysis, r.meeting.role, first ? d.ownMove : d.partnerMove, first ? d.partnerMove : d.ownMove);
      }
      EXPECT_FLOAT_EQ(paid, s.memory.Score(p, 0));
      // The details window's rows, their moves rounded to 3 decimals, pay about as much.
      const MeetingExplanation e = ExplainMeetingOf(s, p, recomputed[0].meeting.partner, 0);
      float shown = 0;
      for (size_t k = 0; k < e.rows.size(); ++k) {
        const ExplainedRow& row = e.rows[k];
        shown += row.ownPayoff;
        // The partner's moves so far in its role: in p's play, its meetings with p in this one's role.
        int inRole = 0;
        for (size_t j = 0; j <= k; ++j) inRole += e.rows[j].partner == row.partner && e.rows[j].role == row.role;
        EXPECT_EQ(row.partnerMovesInRole, inRole) << "row " << k + 1;
      }
      EXPECT_NEAR(shown, s.memory.Score(p, 0), 0.002f * static_cast<float>(e.rows.size()));
    }
    EXPECT_GT(changed, 0) << "some watched player updated: its meetings come from the genomes that played";
  }
}

TEST(RecomputeMeeting, ThePairCountStopsAtAFullRecord) {
  // With random partners and a reserve of 1 a pair meets more often than its record holds;
  // the engine stops writing the record, and the recomputation must count no further.
  const RunCase c{"records fill up", kTypeRandom24, 1, 4, 0, {true, true, false}};
  PopulationStore s = PlayedWorld(c, 22);
  const int length = s.memory.pairLength;
  int overfull = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    for (int i = 1; i <= s.memory.MoveCounter(p, -1); ++i) {
      const LoggedMeeting m = ReadLoggedMeeting(s, p, i);
      const int record = s.memory.MeetingRecord(p, i - s.memory.neighbours * m.iteration);
      if (m.role == 0 || s.memory.PairCi(p, record)[0] < length) continue;
      int before = 0;
      for (int j = 1; j < i; ++j) {
        const LoggedMeeting earlier = ReadLoggedMeeting(s, p, j);
        before += earlier.role != 0 && earlier.partner == m.partner;
      }
      if (before <= length) continue;
      ++overfull;
      // The explanation of how p saw its partner there rebuilds what p estimated from the record.
      const Decision estimated = RecomputeFromSide(s, p, m).own;
      const MeetingExplanation e = ExplainMeetingOf(s, m.partner, p, before);
      EXPECT_NEAR(e.estimate.ci, estimated.ci, 0.0015f) << "player " << p << " meeting " << i;
      EXPECT_NEAR(e.estimate.ei, estimated.ei, 0.0015f) << "player " << p << " meeting " << i;
    }
  }
  ASSERT_GT(overfull, 0) << "the fixture has no meeting after a full record";
  for (int p : WatchedPlayers(s)) {
    PopulationStore t = s;
    const std::vector<SelectedMeeting> shown = NextGenerationShowing(t, p);
    const std::vector<MeetingFromSide> recomputed = RecomputedMeetings(t, p);
    ASSERT_EQ(recomputed.size(), shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(recomputed[k].own.ci, R3(shown[k].ownCi)) << "player " << p << " move " << k + 1;
      EXPECT_EQ(recomputed[k].partner.ei, R3(shown[k].partnerEi)) << "player " << p << " move " << k + 1;
    }
  }
}

TEST(RecomputeMeeting, TheClientsEgoFollowsTheLeadersMoveInSuccessiveMoves) {
  // A client that plays 0 under its cooperation function and 1 under its coordination
  // function shows its Ego in its Disp, whatever it estimates; with 0 < q < 1 ("Divide the
  // Cake") it coordinates exactly when the entrepreneur moved at most q1.
  PopulationStore played = CreatedWorld(9);
  SelectGame(played, 5);
  DeriveGameAnalysis(played);
  const int e = FirstEntrepreneur(played);
  const int b = NeighbourLists(played)(e, 2);
  Genome& g = played.genome[Current][b];
  g.ego[0] = {0, 25, 0, 75, 0, 0};
  g.ego[1] = {100, 25, 100, 75, 100, 100};
  g.irregularBits = 0;
  played.settings.options.successiveMoves = true;
  played.settings.options.mutationsOn = false;
  ChooseNeighbourhood(played, kTypeMoore24, 1, 4);
  const std::vector<SelectedMeeting> shown = NextGenerationShowing(played, b);
  const std::vector<MeetingFromSide> recomputed = RecomputedMeetings(played, b);
  ASSERT_EQ(recomputed.size(), shown.size());
  std::array<int, 2> egos{};
  for (size_t k = 0; k < shown.size(); ++k) {
    EXPECT_EQ(recomputed[k].own.disp, shown[k].ownDisp) << "move " << k + 1;
    ++egos[shown[k].ownDisp == 1.0f];
  }
  EXPECT_GT(egos[0], 0);
  EXPECT_GT(egos[1], 0);
}

TEST(ExplainMeetingOf, RebuildsThePartnersEstimateFromTheShownRows) {
  // The rows carry values rounded to 3 decimals, so the rebuilt estimate may differ from
  // the engine's in the last shown digit.
  std::vector<RunCase> cases = Cases();
  cases.push_back({"successive, dispositions", kTypeMoore24, 1, 4, 0, {true, true, false}, true});
  cases.push_back({"successive, success", kTypeMoore24, 1, 3, 1, {true, true, true}, true});
  cases.push_back({"every pair, successive", kTypeMixed24, 3, 2, 0, {true, false, true}, true, true});
  for (const RunCase& c : cases) {
    const PopulationStore played = PlayedWorld(c, 22);  // a world where every watched player meets someone
    for (int b : WatchedPlayers(played)) {
      PopulationStore s = played;
      const std::vector<SelectedMeeting> shown = NextGenerationShowing(s, b);
      const std::vector<MeetingFromSide> roles = RecomputedMeetings(s, b);
      std::map<int, int> seen;
      for (size_t k = 0; k < shown.size(); ++k) {
        const SelectedMeeting& d = shown[k];
        const int occurrence = seen[d.partner]++;
        const MeetingExplanation e = ExplainMeetingOf(s, d.partner, b, occurrence);
        SCOPED_TRACE(c.name + ", " + std::to_string(b) + " seeing " + std::to_string(d.partner) + ", occurrence " +
                     std::to_string(occurrence));
        ASSERT_GT(e.explainedRow, 0);
        EXPECT_EQ(e.rows[e.explainedRow - 1].partner, b);
        EXPECT_EQ(e.overlay, c.successive && roles[k].meeting.role == 2) << "b saw the move of a player 1";
        EXPECT_NEAR(e.estimate.ci, d.ownCi, 0.0015f);
        EXPECT_NEAR(e.estimate.ei, d.ownEi, 0.0015f);
        if (!c.successive) {
          EXPECT_EQ(e.rows[e.explainedRow - 1].other.disp, R3(d.ownDisp));
        }
      }
    }
  }
}

// An entrepreneur A and its east neighbour B, who plays with the given search byte, after
// one generation of fixed pairs: they meet once in each of four iterations.
struct Pair {
  PopulationStore s;
  int a = 0, b = 0;
};

Pair PairPlayed(uint8_t searchByteOfB, bool successive = false) {
  Pair pair{CreatedWorld(17)};
  PopulationStore& s = pair.s;
  pair.a = FirstEntrepreneur(s);
  pair.b = NeighbourLists(s)(pair.a, 2);
  s.genome[Current][pair.b].searchByte = searchByteOfB;
  s.settings.options.successiveMoves = successive;
  s.settings.options.mutationsOn = false;
  ChooseNeighbourhood(s, kTypeMoore24, 1, 4);
  RunGenerations(s, 1, kNoObservers);
  return pair;
}

std::vector<int> BoldRows(const MeetingExplanation& e) {
  std::vector<int> rows;
  for (const ExplainedRow& r : e.rows)
    if (r.boldRecord) rows.push_back(r.move);
  return rows;
}

std::vector<int> RowsWith(const MeetingExplanation& e, int partner, int below) {
  std::vector<int> rows;
  for (const ExplainedRow& r : e.rows)
    if (r.partner == partner && r.move < below) rows.push_back(r.move);
  return rows;
}

float MeanCi(const MeetingExplanation& e, const std::vector<int>& rows) {
  float sum = 0;
  for (int r : rows) sum += e.rows[r - 1].ci;
  return R3(sum / static_cast<float>(rows.size()));
}

TEST(ExplainMeetingOf, BoldsTheRowsTheEstimateDrewOn) {
  {
    // Type 8, depth 3, the fourth meeting with A: the three earlier rows with B.
    Pair p = PairPlayed(8 + 3);
    const MeetingExplanation e = ExplainMeetingOf(p.s, p.a, p.b, 3);
    const std::vector<int> earlier = RowsWith(e, p.b, e.explainedRow);
    ASSERT_EQ(earlier.size(), 3u);
    EXPECT_EQ(BoldRows(e), earlier);
    EXPECT_EQ(e.estimate.ci, MeanCi(e, earlier));
    EXPECT_FALSE(e.assumed);
  }
  {
    // Type 8, depth 3, the first meeting with A: A's own record, the three rows above R.
    Pair p = PairPlayed(8 + 3);
    const MeetingExplanation e = ExplainMeetingOf(p.s, p.a, p.b, 0);
    ASSERT_GE(e.explainedRow, 4);
    const std::vector<int> above = {e.explainedRow - 3, e.explainedRow - 2, e.explainedRow - 1};
    EXPECT_EQ(BoldRows(e), above);
    EXPECT_EQ(e.estimate.ci, MeanCi(e, above));
  }
  {
    // Type 16, depth 2, a later meeting: the two rows above R whatever their partners.
    Pair p = PairPlayed(16 + 2);
    const MeetingExplanation e = ExplainMeetingOf(p.s, p.a, p.b, 2);
    const std::vector<int> above = {e.explainedRow - 2, e.explainedRow - 1};
    EXPECT_EQ(BoldRows(e), above);
    EXPECT_NE(e.rows[above[0] - 1].partner, p.b);
    EXPECT_EQ(e.estimate.ci, MeanCi(e, above));
  }
}

TEST(ExplainMeetingOf, FallsBackOnTheAssumptionsForAPartnerWithoutData) {
  // Type 0 remembers A only by its pair record, empty at their first meeting.
  Pair p = PairPlayed(0 + 2);
  const MeetingExplanation e = ExplainMeetingOf(p.s, p.a, p.b, 0);
  const int16_t uncer = p.s.genome[Previous][p.b].uncerCopy;
  ASSERT_GE(e.explainedRow, 2);
  EXPECT_TRUE(e.assumed);
  EXPECT_TRUE(BoldRows(e).empty());
  EXPECT_EQ(e.estimate.ci, R3(static_cast<float>(LowField(uncer)) / 100.0f));
  EXPECT_EQ(e.estimate.ei, R3(static_cast<float>(HighField(uncer)) / 100.0f));

  // A's first played meeting, moves simultaneous: nothing of A recorded yet, whatever the type.
  Pair q = PairPlayed(16 + 4);
  const int firstPartner = q.s.memory.MeetingPartner(q.a, 1);
  const MeetingExplanation first = ExplainMeetingOf(q.s, q.a, firstPartner, 0);
  EXPECT_EQ(first.explainedRow, 1);
  EXPECT_TRUE(first.assumed);
}

TEST(ExplainMeetingOf, SuccessiveMovesShowWhatTheFollowerSawOfTheLeader) {
  // Depth 1, dispositions recorded: B's estimate is only A's current move.
  Pair p = PairPlayed(16 + 1, true);
  const MeetingExplanation e = ExplainMeetingOf(p.s, p.a, p.b, 1);
  ASSERT_TRUE(e.overlay);
  const ExplainedRow& row = e.rows[e.explainedRow - 1];
  EXPECT_EQ(e.observedCi, row.own.disp);
  EXPECT_EQ(e.estimate.ci, row.own.disp);
  EXPECT_EQ(e.estimate.ei, e.observedEi);
  EXPECT_EQ(row.ci, e.observedCi);
  EXPECT_EQ(row.ei, e.observedEi);
  EXPECT_TRUE(row.boldRecord);
  const float recorded = R3(p.s.memory.HistoryEi(p.a)[row.move] - p.s.memory.HistoryEi(p.a)[row.move - 1]);
  EXPECT_EQ(e.actualEi, recorded);

  // The client's own meetings: it moved second, nothing is overlaid.
  const MeetingExplanation seen = ExplainMeetingOf(p.s, p.b, p.a, 1);
  EXPECT_FALSE(seen.overlay);
}

TEST(ExplainMeetingOf, NumbersTheMovesOfEachRole) {
  Pair p = PairPlayed(8 + 2);
  const MeetingExplanation client = ExplainMeetingOf(p.s, p.b, p.a, 0);
  int asSecond = 0;
  for (const ExplainedRow& r : client.rows) {
    ASSERT_EQ(r.role, 2);  // a client always plays as player 2
    EXPECT_EQ(r.movesInRole, ++asSecond);
    EXPECT_EQ(r.partnerMovesInRole, r.partnerMove);  // its entrepreneurs play only as player 1
  }
  const MeetingExplanation entrepreneur = ExplainMeetingOf(p.s, p.a, p.b, 0);
  for (const ExplainedRow& r : entrepreneur.rows) {
    EXPECT_EQ(r.role, 1);
    EXPECT_EQ(r.movesInRole, r.move);
    EXPECT_EQ(r.partnerMovesInRole, r.partnerMove);
  }
}

}  // namespace
}  // namespace zorlan
