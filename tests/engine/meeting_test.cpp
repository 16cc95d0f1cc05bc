#include "engine/meeting.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/generation_profiles.h"
#include "tests/engine/recording_observer.h"

namespace zorlan {
namespace {

constexpr int kE = 1;  // the entrepreneur
constexpr int kC = 2;  // its client
// The numbers are percentages: the response at 0, the points at 25 and 75 each followed by their
// response, then the response at 100. kIdentity answers an estimate of 0.3 with 0.3; kZero and
// kOne ignore the estimate.
constexpr ResponsePoints kIdentity{0, 25, 25, 75, 75, 100};
constexpr ResponsePoints kZero{0, 25, 0, 75, 0, 0};
constexpr ResponsePoints kOne{100, 25, 100, 75, 100, 100};

// Puts two values into one field: Pack(100, 100) is 100 * 128 + 100 = 12900. The low value must
// stay within 0..127, or it runs into the high one.
int16_t Pack(int low, int high) { return static_cast<int16_t>(high * 128 + low); }

// Decides on the partner's Ci alone, valued at 100: Disp = f(estimated Ci).
Genome Player(ResponsePoints ego0, ResponsePoints ego1, int uncerCi, uint8_t searchByte = 1) {
  Genome g;
  g.searchByte = searchByte;
  g.ego = {ego0, ego1};
  g.senValC = Pack(100, 100);
  g.senValA = Pack(0, 100);
  g.senValP = Pack(0, 100);
  // The low half is the assumed Ci, in per cent, used while there is no record of the partner: 50
  // with kIdentity gives a first move of 0.5.
  g.uncerCopy = Pack(uncerCi, 0);
  g.bugColour = {1, 1, 1};
  return g;
}

// Two players and a scratch entry, the " Trust Game" analysed: player 1 pays
// -1·x1·x2 + 3·x2 + 1 (range 1..4), player 2 pays 3·x1·x2 - x2 + 1 (range 0..3), q = 0, 0.
struct MeetingWorld {
  PopulationStore s;
  explicit MeetingWorld(int iterations = 4, int reserve = 1) {
    s.playerCount = 3;
    AllocatePopulation(s, 3);
    AllocateLattice(s, 3);
    s.entrepreneurFlag[Current][kE] = 1;
    s.settings.iterations = static_cast<uint8_t>(iterations);
    s.settings.neighbourCount = 24;
    s.settings.repeatReserve = static_cast<uint8_t>(reserve);
    s.settings.pairMemoryLength = static_cast<uint8_t>(iterations * reserve);
    s.settings.meetingsPerGeneration = static_cast<int16_t>(iterations * 24);
    s.settings.indexSelection = 1;
    // The allocation is given nothing but the store, so the record lengths above have to be in the
    // settings first.
    AllocateGenerationMemory(s);
    GameAnalysis& a = s.analysis;
    // The order is product, own move, partner's move, constant. With x1 = 0.5 and x2 = 1 the
    // second set gives 3 * 0.5 - 1 + 0 + 1 = 1.5.
    a.coefficients = {PayoffCoefficients{-1, 0, 3, 1}, PayoffCoefficients{3, -1, 0, 1}};
    a.minPayoff = {1, 0};
    a.maxPayoff = {4, 3};
    a.equilibriumCoop = {0, 0};
    s.genome[Current][kE] = Player(kIdentity, kIdentity, 50);
    s.genome[Current][kC] = Player(kOne, kOne, 0);
  }
  // A meeting as the iteration calls it: both meeting counters first.
  uint8_t Meet(int re = 1, int rc = 1, const EngineObservers& observers = {}) {
    ++s.memory.meetingsSoFar[kE];
    ++s.memory.meetingsSoFar[kC];
    return PlayMeeting(s, kE, kC, re, rc, observers);
  }
};

TEST(PlayMeeting, PaysRecordsAndCountsBothPlayers) {
  MeetingWorld w;
  const GenerationMemory& m = w.s.memory;
  w.Meet();
  // e: Disp 0.5 from its assumption, c: 1. P1 = -0.5 + 3 + 1, P2 = 1.5 - 1 + 1.
  const float s1 = (3.5f - 1) / 3, s2 = 1.5f / 3, ei = 1 - (s1 - s2);
  EXPECT_EQ(m.Score(kE, 0), 3.5f);
  EXPECT_EQ(m.Score(kC, 0), 1.5f);
  // Entry 0 of a pair's Ci record counts the meetings held in it; entry k is the sum of the first
  // k values, so moves of 0.5 and 1 are kept as 0.5 and 1.5. HistoryCi keeps such sums of the
  // player's own moves.
  EXPECT_EQ(m.PairCi(kE, 1)[0], 1.0f);
  EXPECT_EQ(m.PairCi(kE, 1)[1], 1.0f) << "e records c's disposition";
  EXPECT_EQ(m.PairCi(kC, 1)[1], 0.5f);
  EXPECT_FLOAT_EQ(m.PairEi(kE, 1)[1], ei);
  EXPECT_EQ(m.PairEi(kE, 1)[0], 0.0f);
  EXPECT_EQ(m.HistoryCi(kE)[1], 0.5f);
  EXPECT_EQ(m.HistoryCi(kC)[1], 1.0f);
  EXPECT_FLOAT_EQ(m.HistoryEi(kC)[1], ei);

  w.Meet();  // e now estimates c from their record: Disp 1; P1 = -1 + 3 + 1
  EXPECT_EQ(m.Score(kE, 0), 6.5f);
  EXPECT_EQ(m.HistoryCi(kE)[2], 1.5f);
  EXPECT_EQ(m.PairCi(kC, 1)[0], 2.0f);
  EXPECT_EQ(m.PairCi(kC, 1)[2], 1.5f);
  struct Counter {
    int player, entry, value;
  };
  for (const Counter& c : std::vector<Counter>{{kE, 0, 2}, {kE, 1, 2}, {kE, 2, 3}, {kC, 0, 2}, {kC, 1, 1}, {kC, 2, 1}})
    EXPECT_EQ(m.MoveCounter(c.player, c.entry), c.value) << c.player << "[" << c.entry << "]";
  for (int meeting = 1; meeting <= 2; ++meeting) {
    EXPECT_EQ(m.MeetingLog(kE, meeting, 2), 1);
    EXPECT_EQ(m.MeetingLog(kC, meeting, 2), 2);
    EXPECT_EQ(m.MeetingLog(kE, meeting, 3), meeting);
    EXPECT_EQ(m.MeetingLog(kC, meeting, 3), meeting);
  }
}

TEST(PlayMeeting, FlagsMovesPaidBelowMinSurviveToday) {
  struct Case {
    float threshold;
    uint8_t flags;
  };
  // The first meeting pays 3.5 to e and 1.5 to c.
  for (const Case& c : std::vector<Case>{{0, 0}, {1.5f, 0}, {1.6f, kPlayer2OutToday}, {3.5f, kPlayer2OutToday},
                                         {3.6f, kPlayer1OutToday | kPlayer2OutToday}}) {
    MeetingWorld w;
    // A pay-off equal to the threshold still passes: 1.5 leaves c unflagged at 1.5 but not at 1.6.
    // Each case needs a new world, because e is paid 3 instead of 3.5 from the second meeting on.
    w.s.parameters.minSurviveToday = c.threshold;
    EXPECT_EQ(w.Meet(), c.flags) << c.threshold;
  }
}

TEST(PlayMeeting, RecordModeOneKeepsSuccessAndEqualExtremesCountAsFullSuccess) {
  MeetingWorld w;
  w.s.settings.recordMode = 1;
  // With the minimum equal to the maximum, (pay-off - min) / (max - min) would divide by zero; the
  // success is taken as 1 instead.
  w.s.analysis.minPayoff[1] = w.s.analysis.maxPayoff[1] = 2;
  w.Meet();
  EXPECT_EQ(w.s.memory.PairCi(kE, 1)[1], 1.0f) << "c's success with a pay-off that cannot vary";
  EXPECT_FLOAT_EQ(w.s.memory.PairCi(kC, 1)[1], 2.5f / 3);
  EXPECT_FLOAT_EQ(w.s.memory.HistoryCi(kE)[1], 2.5f / 3);
  // Here c has the higher success, while in the first test e had it. Both expect 1 minus the
  // higher success less the lower, so Ei does not depend on who did better.
  EXPECT_FLOAT_EQ(w.s.memory.PairEi(kC, 1)[1], 1 - (1 - 2.5f / 3));
}

TEST(PlayMeeting, PlaysOnButStopsRecordingWhenThePairRecordIsFull) {
  // The pair record is full after two meetings, but the generation has room for 2 * 24 = 48, so
  // the own history goes on growing through all five.
  MeetingWorld w(2, 1);  // records of length 2
  const GenerationMemory& m = w.s.memory;
  for (int meeting = 0; meeting < 5; ++meeting) w.Meet(3, 3);
  EXPECT_EQ(m.PairCi(kE, 3)[0], 2.0f);
  EXPECT_EQ(m.PairCi(kC, 3)[0], 2.0f);
  EXPECT_EQ(m.PairCi(kC, 3)[2], 1.5f);
  // The records on either side of record 3 must stay empty; a write past its end would show up
  // here.
  for (int r : {2, 4})
    for (int k = 0; k <= 2; ++k) {
      EXPECT_EQ(m.PairCi(kE, r)[k], 0.0f) << "record " << r;
      EXPECT_EQ(m.PairEi(kC, r)[k], 0.0f) << "record " << r;
    }
  EXPECT_EQ(m.MoveCounter(kE, 0), 5);
  // The first meeting pays 3.5 on the assumption; in the other four e plays 1 against 1 and gets
  // -1 + 3 + 1 = 3.
  EXPECT_EQ(m.Score(kE, 0), 3.5f + 4 * 3.0f) << "every meeting is still paid";
  EXPECT_EQ(m.HistoryCi(kE)[5], 4.5f);
}

TEST(PlayMeeting, OffersTheSelectedPlayersMeetingToTheResultsGrid) {
  for (int selected : {kE, kC, 0}) {
    MeetingWorld w;
    w.s.run.selectedPlayer = selected;
    w.s.genome[Current][kC].bugColour = {1, 1, 160};
    RecordingObserver window;
    w.Meet(1, 1, {&window, nullptr});
    w.Meet(1, 1, {&window, nullptr});
    if (selected == 0) {
      EXPECT_TRUE(window.meetings.empty());
      continue;
    }
    ASSERT_EQ(window.meetings.size(), 2u);
    const SelectedMeeting& second = window.meetings[1];
    EXPECT_EQ(window.meetings[0].move, 1);
    EXPECT_EQ(second.move, 2);
    EXPECT_EQ(second.si, 600.0f / 759.0f);
    const bool entrepreneur = selected == kE;
    EXPECT_EQ(second.partner, entrepreneur ? kC : kE);
    // From their records: e estimates c at 1, c estimates e at 0.5 (and plays 1 regardless).
    EXPECT_EQ(entrepreneur ? second.ownCi : second.partnerCi, 1.0f);
    EXPECT_EQ(entrepreneur ? second.ownDisp : second.partnerDisp, 1.0f);
    EXPECT_EQ(entrepreneur ? second.partnerCi : second.ownCi, 0.5f);
    EXPECT_EQ(entrepreneur ? second.partnerMove : second.ownMove, 1.0f);
  }
}

// Successive moves: the client sees the entrepreneur's move before deciding.
struct SuccessiveWorld : MeetingWorld {
  SuccessiveWorld() {
    s.settings.successiveMoves = true;
    s.analysis.equilibriumCoop = {0.5f, 0.5f};  // q strictly inside (0, 1): Ego by the first move
  }
  // Plays one more meeting and returns the Ci the client worked with. Every call adds to the
  // records, so consecutive calls see consecutive meetings and cannot be reordered.
  float ClientEstimate() {
    s.run.selectedPlayer = kC;
    RecordingObserver window;
    Meet(1, 1, {&window, nullptr});
    return window.meetings.back().ownCi;
  }
};

TEST(PlayMeeting, SuccessiveClientChoosesItsEgoFromTheFirstMove) {
  struct Case {
    int entrepreneurUncer;
    bool successive;
    float clientDisp;
  };
  // The client defects under Ego 0 and cooperates under Ego 1.
  for (const Case& c : std::vector<Case>{{30, true, 1}, {50, true, 1}, {80, true, 0}, {30, false, 0}}) {
    SuccessiveWorld w;
    w.s.settings.successiveMoves = c.successive;
    // The first move is the assumption: 0.3 and 0.5 do not exceed q = 0.5 and select Ego 1, while
    // 0.8 selects Ego 0. Without successive moves the same 0.3 leaves the client on Ego 0.
    w.s.genome[Current][kE] = Player(kIdentity, kIdentity, c.entrepreneurUncer);
    w.s.genome[Current][kC] = Player(kZero, kOne, 0);
    w.Meet();
    EXPECT_EQ(w.s.memory.HistoryCi(kC)[1], c.clientDisp) << c.entrepreneurUncer << " " << c.successive;
  }
}

TEST(PlayMeeting, SuccessiveClientAveragesItsMemoryWithTheMoveItSaw) {
  SuccessiveWorld w;
  // The entrepreneur plays 0.3 (its assumption), or 1 once it has met the cooperating client.
  w.s.genome[Current][kE] = Player(kIdentity, kIdentity, 30);
  w.s.genome[Current][kC] = Player(kOne, kOne, 90, 1);  // depth 1: only the move just seen
  EXPECT_EQ(w.ClientEstimate(), 0.3f) << "never the client's own assumption";
  EXPECT_EQ(w.ClientEstimate(), 1.0f);

  SuccessiveWorld deeper;
  deeper.s.genome[Current][kE] = Player(kIdentity, kIdentity, 30);
  deeper.s.genome[Current][kC] = Player(kOne, kOne, 90, 3);  // type 0, depth 3: two recorded + seen
  EXPECT_EQ(deeper.ClientEstimate(), 0.3f);
  EXPECT_FLOAT_EQ(deeper.ClientEstimate(), (0.3f + 1) / 2);
  EXPECT_FLOAT_EQ(deeper.ClientEstimate(), (1.3f + 1) / 3);
  // The entrepreneur has played 0.3, 1, 1 and now 1. Depth 3 takes the last two recorded moves, as
  // the difference of the running sums 2.3 and 0.3, plus the move just seen, so the opening 0.3
  // drops out.
  EXPECT_FLOAT_EQ(deeper.ClientEstimate(), (2.3f - 0.3f + 1) / 3);

  SuccessiveWorld partnerRecord;  // type 16 reads the entrepreneur's own record
  partnerRecord.s.genome[Current][kE] = Player(kIdentity, kIdentity, 30);
  partnerRecord.s.genome[Current][kC] = Player(kOne, kOne, 90, 16 + 2);
  EXPECT_EQ(partnerRecord.ClientEstimate(), 0.3f);
  EXPECT_FLOAT_EQ(partnerRecord.ClientEstimate(), (0.3f + 1) / 2);
}

TEST(PlayMeeting, SuccessiveClientInRecordModeOneSeesTheHypotheticalSuccess) {
  SuccessiveWorld w;
  // In this mode the records hold successes, so the move seen has to become a success as well.
  // That needs a reply from the client, which has not decided yet; its equilibrium value is used.
  w.s.settings.recordMode = 1;
  w.s.analysis.equilibriumCoop = {0.5f, 1};  // the client's hypothetical reply is 1
  w.s.genome[Current][kE] = Player(kIdentity, kIdentity, 30);
  w.s.genome[Current][kC] = Player(kOne, kOne, 90, 1);
  // x1 = 0.3 met by 1: P1' = -0.3 + 3 + 1 = 3.7, S1' = 2.7 / 3.
  EXPECT_FLOAT_EQ(w.ClientEstimate(), 2.7f / 3);
}

// Located trades play as the trades they were located from, iteration after iteration: the
// same memory, scores and OutToday flags, with a player that does not meet left out, a player
// out today playing no more, and players of fixed decisions meeting through their known outcome.
TEST(PlayTrades, LocatedTradesPlayAsTheTradesThemselves) {
  constexpr int n = 6, k = 3, iterations = 3;
  MeetingWorld w;  // the game
  w.s.parameters.minSurviveToday = 0.5f;
  const MeetingRules rules = RulesOf(w.s, {});
  std::vector<Genome> genomes(n + 1, Player(kIdentity, kIdentity, 50));
  genomes[2] = Player(kIdentity, kOne, 20, 9);
  genomes[3] = Player(kOne, kOne, 0);    // fixed: always 1
  genomes[4] = Player(kZero, kZero, 0);  // fixed: always 0, so that 3 earns 0 as its client
  std::vector<uint8_t> roles(n + 1, kInMeetingsRole);
  roles[6] = 0;
  GenerationProfiles profiles;
  WorkOutProfiles(genomes, roles, profiles);
  const int kinds = static_cast<int>(profiles.kinds.size());
  std::vector<FixedMeeting> fixed;
  const auto kind = [&profiles](int a) -> const DecisionProfile& { return profiles.profiles[profiles.kinds[a]]; };
  for (int a = 0; a < kinds; ++a)
    for (int b = 0; b < kinds; ++b) fixed.push_back(PlayFixedMeeting(rules, kind(a), kind(b)));
  ASSERT_EQ(kinds, 2);
  // e, c, their records and meeting numbers.
  const std::vector<TradeMeeting> trades = {{1, 2, 1, 1, 1, 1}, {4, 3, 1, 1, 1, 1}, {5, 6, 1, 1, 1, 1},
                                            {1, 3, 2, 2, 2, 2}, {2, 4, 2, 2, 2, 2}, {5, 1, 2, 3, 2, 3},
                                            {4, 2, 3, 3, 3, 3}, {3, 5, 3, 3, 3, 3}};
  GenerationMemory plain;
  ResetGenerationMemory(plain, n, k, 2, iterations * k);
  LayOutGenerationMemory(plain, WorstCaseRoom(plain));
  GenerationMemory located = plain;
  std::vector<uint8_t> plainOut(n + 1, 0), locatedOut(n + 1, 0);
  const auto playersOf = [&](std::vector<uint8_t>& out) {
    return MeetingPlayers{roles.data(), profiles.of.data(), profiles.profiles.data(), genomes.data(), out.data(),
                          profiles.fixedOf.data(), fixed.data(), kinds};
  };
  std::vector<LocatedTrade> kept;
  LocateTrades(MeetingMemory(located), trades.data(), static_cast<int>(trades.size()), playersOf(locatedOut), kept);
  EXPECT_EQ(kept.size(), trades.size() - 1) << "the trade of a player who does not meet";
  int plainUnplayed = 0, locatedUnplayed = 0;
  for (int t = 0; t < iterations; ++t) {
    plainUnplayed += PlayTrades(MeetingMemory(plain), rules, trades.data(), nullptr, static_cast<int>(trades.size()),
                                t * k, playersOf(plainOut));
    locatedUnplayed += PlayLocatedTrades(MeetingMemory(located), rules, kept, t * k, playersOf(locatedOut));
  }
  EXPECT_EQ(plainOut[3], 1) << "3 earned 0 as the client of 4";
  EXPECT_EQ(plainUnplayed, 2 + 3 * (iterations - 1)) << "3's trades once it is out";
  EXPECT_EQ(plain.movesPlayed[1], 2 * iterations) << "1 meets 2 and 5, not 3";
  EXPECT_EQ(locatedUnplayed, plainUnplayed);
  EXPECT_EQ(locatedOut, plainOut);
  EXPECT_TRUE(located == plain) << "every history, record, count, move and score";
}

}  // namespace
}  // namespace zorlan
