/*
 * Plays generations on small worlds and checks what they leave in the store: partners, meeting
 * logs, pair records, move counts, scores, genomes and the state of the random numbers. Tests
 * build a world, choose its neighbourhood, and then either play a generation directly on the store
 * or go through the run control, where a choice of neighbourhood takes effect at the next start.
 * Several tests compare a store that has been used with a copy whose memory is new, so that
 * anything left over from an earlier generation shows as a difference. Players, slots and meetings
 * are numbered from 1.
 */
#include "engine/generation.h"
#include "engine/run_control.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "tests/engine/recording_observer.h"
#include "tests/engine/test_world.h"

namespace zorlan {
namespace {

constexpr int kTypeMoore24 = 12;   // 24 inner and outer neighbours
constexpr int kTypeRandom24 = 13;  // 24 random neighbours

// Counter 0 holds the meetings a player really played. Counter -1, read directly in the tests,
// also includes those that were not played, so the two differ for a client among clients.
int Moves(const PopulationStore& s, int p) { return s.memory.MoveCounter(p, 0); }

// The meetings of one generation with the store's lists and counts, run directly.
void PlayOneGeneration(PopulationStore& s) {
  // The counter goes up first because the reseeding takes it: two calls in a row draw different
  // numbers. The memory must have its shape before the generation writes to it.
  ++s.run.generationCounter;
  AllocateGenerationMemory(s);
  ReseedForGeneration(s.random, s.run.generationCounter);
  RunGeneration(s, kNoObservers);
}

TEST(RunGeneration, EveryPlayerHasIterationsTimesNeighboursMeetings) {
  struct Case {
    int type, reserve, iterations, meetings;
  };
  // The expected count is neighbours times iterations, 24 x 4 = 96 or 16 x 2 = 32. The reserve
  // differs between the cases and has no part in it.
  for (const Case& c : std::vector<Case>{{kTypeMoore24, 1, 4, 96}, {kTypeRandom24, 24, 4, 96}, {kTypeMoore24, 1, 8, 192},
                                         {0, 1, 3, 12}, {9, 16, 2, 32}}) {
    PopulationStore s = CreatedWorld(11);
    ChooseNeighbourhood(s, c.type, c.reserve, c.iterations);
    PlayOneGeneration(s);
    for (int p = 1; p <= s.playerCount; ++p) ASSERT_EQ(s.memory.MoveCounter(p, -1), c.meetings) << "type " << c.type;
  }
}

TEST(RunGeneration, RepeatFlagMarksPartnersMetAgainOnlyWithRandomSlots) {
  for (int type : {kTypeMoore24, 7, kTypeRandom24, 14}) {
    PopulationStore s = CreatedWorld(5);
    ChooseNeighbourhood(s, type, s.settings.neighbourCount, 4);
    PlayOneGeneration(s);
    const GenerationMemory& m = s.memory;
    int repeats = 0;
    for (int i = 1; i <= s.playerCount; ++i)
      for (int j = 1; j <= m.neighbours; ++j) {
        if (!m.MetBefore(i, j)) continue;
        ++repeats;
        const int q = m.MeetingPartner(i, j);
        // Looks for the earliest slot with the same partner that is not itself flagged. With q in
        // slots 5 and 9, slot 9 is flagged and the search stops at 5; a flag without an earlier
        // meeting would take it to j and fail.
        int first = 1;
        while (first < j && (m.MeetingPartner(i, first) != q || m.MetBefore(i, first))) ++first;
        ASSERT_LT(first, j) << "a repeated partner was met before";
        EXPECT_EQ(m.MeetingRecord(i, j), m.MeetingRecord(i, first)) << "and shares that meeting's record";
        // Log column 4 gives the partner's own number for this meeting. In the first iteration
        // meeting numbers and slots are the same, so that number can serve as the partner's slot
        // here.
        EXPECT_TRUE(m.MetBefore(q, m.MeetingLog(i, j, 4))) << "on both sides";
        EXPECT_EQ(m.MeetingRecord(q, m.MeetingLog(i, j, 4)), m.MeetingRecord(q, m.MeetingLog(i, first, 4)));
      }
    if (RandomSlots(s.settings.neighbourhoodInForce).empty())
      EXPECT_EQ(repeats, 0) << "type " << type;
    else
      EXPECT_GT(repeats, 0) << "type " << type;
  }
}

// Every meeting is logged on both sides: each names the other's meeting number, in the same
// iteration, and a played meeting shows one entrepreneur, one client and each side's move count.
TEST(RunGeneration, BothSidesOfEveryMeetingLogEachOther) {
  for (int type : {kTypeMoore24, 7, kTypeRandom24, 14}) {
    PopulationStore s = CreatedWorld(9);
    ChooseNeighbourhood(s, type, s.settings.neighbourCount, 3);
    PlayOneGeneration(s);
    const GenerationMemory& m = s.memory;
    const int k = m.neighbours;
    int played = 0;
    for (int p = 1; p <= s.playerCount; ++p)
      for (int meeting = 1; meeting <= m.meetings; ++meeting) {
        // Partners stay the same in each iteration, so a meeting number splits into slot and
        // iteration. With k = 24, meeting 50 is slot 49 % 24 + 1 = 2 in iteration 49 / 24 = 2,
        // counted from 0.
        const int q = m.MeetingPartner(p, (meeting - 1) % k + 1);
        const int theirs = m.MeetingLog(p, meeting, 4);
        ASSERT_EQ((theirs - 1) / k, (meeting - 1) / k) << "type " << type << " player " << p << " meeting " << meeting;
        ASSERT_EQ(m.MeetingLog(q, theirs, 4), meeting) << "type " << type << " player " << p << " meeting " << meeting;
        // Role 0 is a meeting that was not played, 1 the entrepreneur's side and 2 the client's,
        // so 3 - role is what the other side must show.
        const int role = m.MeetingLog(p, meeting, 2);
        if (role == 0) {
          EXPECT_EQ(m.MeetingLog(q, theirs, 2), 0);
          continue;
        }
        ++played;
        EXPECT_EQ(m.MeetingLog(q, theirs, 2), 3 - role);
        EXPECT_EQ(role == 1, IsEntrepreneur(s, Current, p));
        EXPECT_GE(m.MeetingLog(p, meeting, 3), 1);
        // The logged count is held against the partner's total, not the player's own, and it
        // starts at 1 because the meeting itself is included.
        EXPECT_LE(m.MeetingLog(p, meeting, 3), m.MoveCounter(q, 0));
      }
    EXPECT_GT(played, 0) << "type " << type;
  }
}

TEST(RunGeneration, DeterministicPairsUseOneRecordEachIteration) {
  PopulationStore s = CreatedWorld(8);
  ChooseNeighbourhood(s, kTypeMoore24, 1, 4);
  PlayOneGeneration(s);
  const GenerationMemory& m = s.memory;
  for (int e = 1; e <= s.playerCount; ++e) {
    if (!IsEntrepreneur(s, Current, e)) continue;
    // 96 moves are 24 neighbours times 4 iterations, which needs every neighbour of an
    // entrepreneur to be a client. Each of its 24 records then counts one meeting an iteration, 4
    // in all.
    EXPECT_EQ(Moves(s, e), 96);
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(m.PairCi(e, r)[0], 4.0f) << "entrepreneur " << e << " record " << r;
  }
}

TEST(RunGeneration, AClientAmongClientsNeverPlays) {
  PopulationStore s = CreatedWorld(3, {3, 3, 4, 4});  // 15 x 15, entrepreneurs four cells apart
  ChooseNeighbourhood(s, 0, 1, 4);                    // Von Neumann: four neighbours
  // Dividing by the moves played is the mode in which a player without moves could give 0 / 0; the
  // idle clients below must score 0 instead.
  s.settings.payoffSumMode = PayoffSumMode::kPerMovePlayed;
  PlayOneGeneration(s);
  int idle = 0;
  const NeighbourLists lists(s);
  for (int p = 1; p <= s.playerCount; ++p) {
    bool besideEntrepreneur = false;
    // The four slots of this neighbourhood in the lists: 0 and 2, each with its counterpart 12
    // further on.
    for (int k : {0, 2, 12, 14}) besideEntrepreneur |= IsEntrepreneur(s, Current, lists(p, k));
    if (IsEntrepreneur(s, Current, p)) {
      EXPECT_EQ(Moves(s, p), 16);
    } else if (besideEntrepreneur) {
      // Entrepreneurs stand far enough apart that a client touches at most one: 1 x 4 iterations =
      // 4 moves, against 4 x 4 = 16 for the entrepreneur.
      EXPECT_EQ(Moves(s, p), 4);
    } else {
      ++idle;
      EXPECT_EQ(Moves(s, p), 0) << p;
      EXPECT_EQ(s.memory.Score(p, 0), 0.0f);
      EXPECT_EQ(s.memory.Score(p, 1), 0.0f);
      EXPECT_EQ(s.memory.MoveCounter(p, -1), 16) << "the meetings are still counted";
    }
  }
  // Of 15 x 15 = 225 players, 9 are entrepreneurs and 9 x 4 = 36 are clients beside one, which
  // leaves 180 idle. A client shared by two entrepreneurs would upset this count.
  EXPECT_EQ(idle, 225 - 9 - 36);
}

TEST(RunGeneration, APlayerPaidBelowMinSurviveTodayStopsAfterItsFirstMove) {
  PopulationStore s = CreatedWorld(21);
  ChooseNeighbourhood(s, kTypeMoore24, 1, 4);
  // A limit this high is missed by the first payoff already, so nobody plays twice.
  s.parameters.minSurviveToday = 100;
  PlayOneGeneration(s);
  for (int p = 1; p <= s.playerCount; ++p) {
    EXPECT_LE(Moves(s, p), 1) << p;
    // Only entrepreneurs are sure of a move. Each one stops after a single client, so at most as
    // many clients play as there are entrepreneurs and the others end the day with 0.
    if (IsEntrepreneur(s, Current, p)) {
      EXPECT_EQ(Moves(s, p), 1) << p;
    }
  }
}

TEST(RunGeneration, ComparisonScoreFollowsThePayoffSumMode) {
  for (PayoffSumMode mode : {PayoffSumMode::kTotal, PayoffSumMode::kPerMovePlayed, PayoffSumMode::kPerNeighbour}) {
    PopulationStore s = CreatedWorld(4, {3, 3, 4, 4});
    ChooseNeighbourhood(s, 0, 1, 4);
    s.settings.payoffSumMode = mode;
    PlayOneGeneration(s);
    for (int p = 1; p <= s.playerCount; ++p) {
      const float total = s.memory.Score(p, 0);
      // An entrepreneur with a total of 32 from 16 moves compares with 32, with 32 / 16 = 2 or
      // with 32 / 4 = 8. The last divides by the neighbours, not by the meetings. The comparison
      // is exact, so the division has to be done in float here too.
      const float expected = mode == PayoffSumMode::kTotal          ? total
                             : mode == PayoffSumMode::kPerNeighbour ? total / 4.0f
                             : Moves(s, p)                          ? total / static_cast<float>(Moves(s, p))
                                                                    : 0.0f;
      EXPECT_EQ(s.memory.Score(p, 1), expected) << "mode " << static_cast<int>(mode) << " player " << p;
    }
  }
}

// Entrepreneur e's meetings with clients in one generation, from its lists.
int ClientMeetings(const PopulationStore& s, int e) {
  int meetings = 0;
  const NeighbourLists lists(s);
  // Each played slot stands for two neighbours, the other one 12 places on. A client drawn into
  // two slots counts twice, as it is met twice in an iteration.
  for (int k : PlayedSlots(s.settings.neighbourhoodInForce))
    for (int slot : {k, k + 12}) meetings += !IsEntrepreneur(s, Current, lists(e, slot));
  return meetings * s.settings.iterations;
}

TEST(RunGeneration, APairMeetingMoreOftenThanItsRecordHoldsStillPlays) {
  PopulationStore s = CreatedWorld(99);
  ChooseNeighbourhood(s, kTypeRandom24, 1, 4);
  // The record's length is reserve times iterations, 1 x 4. A pair that meets twice in an
  // iteration has 8 meetings in the generation, so its record fills up halfway.
  ASSERT_EQ(s.settings.pairMemoryLength, 4);
  int overfull = 0;
  for (int generation = 0; generation < 40; ++generation) {
    PlayOneGeneration(s);
    const GenerationMemory& m = s.memory;
    for (int p = 1; p <= s.playerCount; ++p) {
      std::map<int, int> met;  // partner -> meetings per iteration
      for (int j = 1; j <= 24; ++j) ++met[m.MeetingPartner(p, j)];
      for (int j = 1; j <= 24; ++j) {
        const int count = static_cast<int>(m.PairCi(p, j)[0]);
        ASSERT_LE(count, 4);
        const int partner = m.MeetingPartner(p, j);
        const bool plays = IsEntrepreneur(s, Current, p) != IsEntrepreneur(s, Current, partner);
        // Flagged slots are left out because their meetings go into the record of the first slot.
        // Pairs of the same role are left out because they do not play, so nothing fills their
        // record.
        if (!m.MetBefore(p, j) && plays && met[partner] > 1) {
          EXPECT_EQ(count, 4);
          ++overfull;
        }
      }
      if (IsEntrepreneur(s, Current, p)) {
        // A full record stops counting at 4 but must not stop the play: meetings beyond it still
        // add to the moves.
        ASSERT_EQ(Moves(s, p), ClientMeetings(s, p)) << "every meeting is played";
      }
    }
  }
  EXPECT_GT(overfull, 0) << "the run met pairs beyond their record";
}

TEST(AllocateGenerationMemory, AfterAGenerationEqualsAFreshlyZeroedMemory) {
  struct Case {
    int type, reserve, iterations;
  };
  for (const Case& c : std::vector<Case>{{kTypeRandom24, 24, 4}, {kTypeRandom24, 1, 8}, {kTypeMoore24, 1, 4}, {14, 5, 3}}) {
    PopulationStore s = CreatedWorld(17);
    ChooseNeighbourhood(s, c.type, c.reserve, c.iterations);
    for (int g = 0; g < 3; ++g) {
      PlayOneGeneration(s);
      // The copy is taken after play, so both stores agree in everything but the past of their
      // memory; one is cleared for reuse, the other built from nothing.
      PopulationStore fresh = s;
      fresh.memory = GenerationMemory{};
      AllocateGenerationMemory(fresh);
      AllocateGenerationMemory(s);
      ASSERT_EQ(s.memory, fresh.memory) << "type " << c.type << " reserve " << c.reserve;
      RunGeneration(s, kNoObservers);
    }
  }
}

// The timer's generations reuse the memory (its storage, its layout, the first iteration's
// pairing): each must leave exactly what it leaves on a memory never used, also when deaths
// change who plays, when players end their day early, when the iterations change (with the
// same L where the reserve allows), when L changes and when the lists or the shape change.
TEST(StartGenerationMemory, AGenerationLeavesWhatItLeavesOnAFreshMemory) {
  struct Case {
    int type, reserve, iterations;
    float survive, surviveToday;
  };
  for (const Case& c : std::vector<Case>{{kTypeMoore24, 1, 4, 0, 0}, {kTypeMoore24, 1, 3, 1.5f, 0.8f},
                                         {kTypeRandom24, 2, 4, 1.5f, 0.8f}, {7, 1, 5, 1, 0}, {14, 5, 3, 0, 1}}) {
    PopulationStore s = CreatedWorld(23);
    s.parameters.minSurviveGeneration = c.survive;
    s.parameters.minReproduce = 2 * c.survive;  // the dead are not all replaced at once
    s.parameters.minSurviveToday = c.surviveToday;
    ChooseNeighbourhood(s, c.type, c.reserve, c.iterations);
    ToggleRun(s, RunMode::OnTimer, kNoObservers);
    int dead = 0;
    for (int g = 0; g < 8; ++g) {
      if (g == 3 || g == 4) {  // one iteration, then a shorter L, from the next start
        StopRun(s);
        // With reserve 2 and 4 iterations, L is 2 x 4 = 8. Generation 3 asks for reserve 8 and one
        // iteration, again 8, so the layout can stay while the iterations change; generation 4
        // then cuts L to 1 x 1.
        ChooseNeighbourhood(s, c.type, g == 3 ? c.reserve * c.iterations : 1, 1);
        ToggleRun(s, RunMode::OnTimer, kNoObservers);
      }
      if (g == 5) {  // another neighbourhood and shape, from the next start
        StopRun(s);
        ChooseNeighbourhood(s, 2, 1, 2);
        ToggleRun(s, RunMode::OnTimer, kNoObservers);
      }
      // Copied after a restart, if there was one, so that both stores enter the tick alike except
      // for the memory.
      PopulationStore fresh = s;
      fresh.memory = GenerationMemory{};
      TimerTick(s, kNoObservers);
      TimerTick(fresh, kNoObservers);
      ASSERT_EQ(s.memory, fresh.memory) << "type " << c.type << " generation " << g;
      ASSERT_EQ(s, fresh) << "type " << c.type << " generation " << g;
      // A cell that stays empty is counted again in each generation. The sum only has to show that
      // deaths occurred where a survival limit was set.
      for (int p = 1; p <= s.playerCount; ++p) dead += s.genome[Current][p].searchByte == kEmptyCellByte;
    }
    if (c.survive > 0) {
      EXPECT_GT(dead, 0) << "type " << c.type;
    }
  }
}

TEST(AllocateGenerationMemory, FollowsAChangeOfShape) {
  PopulationStore s = CreatedWorld(2);
  ChooseNeighbourhood(s, kTypeMoore24, 1, 4);
  PlayOneGeneration(s);
  ChooseNeighbourhood(s, 3, 8, 6);
  AllocateGenerationMemory(s);
  PopulationStore fresh = s;
  fresh.memory = GenerationMemory{};
  AllocateGenerationMemory(fresh);
  EXPECT_EQ(s.memory, fresh.memory);
  EXPECT_EQ(s.memory.neighbours, 8);
  // A pair's record takes reserve 8 x 6 iterations and a player's meetings 8 neighbours x 6, which
  // happen to be equal here.
  EXPECT_EQ(s.memory.pairLength, 48);
  EXPECT_EQ(s.memory.meetings, 48);
}

TEST(RunGeneration, ANeighbourhoodChosenDuringARunWaitsForTheNextStart) {
  PopulationStore s = CreatedWorld(13);
  ChooseNeighbourhood(s, kTypeMoore24, 1, 4);
  s.settings.payoffSumMode = PayoffSumMode::kPerNeighbour;
  ToggleRun(s, RunMode::OnTimer, kNoObservers);
  TimerTick(s, kNoObservers);
  SelectType(s, 3);  // 8 random neighbours, while the run goes on
  TimerTick(s, kNoObservers);
  EXPECT_EQ(s.memory.neighbours, 24);
  for (int p = 1; p <= s.playerCount; ++p) {
    ASSERT_EQ(s.memory.MoveCounter(p, -1), 96);
    // The divisor must be the 24 neighbours being played, although the settings already hold a
    // type with 8.
    ASSERT_EQ(s.memory.Score(p, 1), s.memory.Score(p, 0) / 24.0f) << "the run's number of neighbours";
  }
  ToggleRun(s, RunMode::OnTimer, kNoObservers);  // stop
  ToggleRun(s, RunMode::OnTimer, kNoObservers);  // and start again: now the dialog's choice holds
  TimerTick(s, kNoObservers);
  EXPECT_EQ(s.memory.neighbours, 8);
  // 8 neighbours times the 4 iterations, which the choice of another type left alone.
  EXPECT_EQ(s.memory.MoveCounter(1, -1), 32);
}

TEST(ApplyModels, KeepsCopiesEmptiesOrFreezesAsChosen) {
  PopulationStore s = CreatedWorld(6);
  ChooseNeighbourhood(s, kTypeMoore24, 1, 4);
  AllocateGenerationMemory(s);
  s.settings.options.mutationsOn = false;
  s.settings.options.copyLook = true;
  for (int p = 1; p <= s.playerCount; ++p) SnapshotPlayer(s, p);
  // These edits touch the previous genomes only, and the snapshot has to come first or it would
  // overwrite them. Players 3, 4 and 5 then take the same model but differ in whether they take
  // its colour.
  auto& previous = s.genome[Previous];
  previous[3].searchByte = kEmptyCellByte;                       // an empty cell takes the bug colour
  previous[4].uncerCopy = static_cast<int16_t>(kCopyLookBit);  // copies the look with the option on
  previous[5].uncerCopy = 0;
  const PopulationStore before = s;
  // A player's own number keeps its genome, another number copies that player's previous genome, 0
  // empties the cell and -1 freezes the player as it is.
  for (int p = 1; p <= s.playerCount; ++p) s.run.modelChoice[p] = p;
  s.run.modelChoice[1] = 0;
  s.run.modelChoice[2] = -1;
  for (int p : {3, 4, 5}) s.run.modelChoice[p] = 40;
  ApplyModels(s, kNoObservers);
  const auto& now = s.genome[Current];
  EXPECT_EQ(now[1].searchByte, kEmptyCellByte);
  EXPECT_EQ(now[1].bugColour, (std::array<uint8_t, 3>{1, 1, 1}));
  EXPECT_EQ(now[1].functionColour, (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(now[1].ego, before.genome[Current][1].ego) << "an empty cell keeps its other fields";
  EXPECT_EQ(now[2], before.genome[Current][2]);
  for (int p : {3, 4, 5}) {
    Genome expected = before.genome[Previous][40];
    // Player 5 is neither an empty cell nor marked to copy the look, so it takes all of the model
    // except the bug colour.
    if (p == 5) expected.bugColour = before.genome[Current][5].bugColour;
    EXPECT_EQ(now[p], expected) << p;
  }
  for (int p = 6; p <= s.playerCount; ++p)
    if (p != 40) {
      ASSERT_EQ(now[p], before.genome[Current][p]);
    }
  EXPECT_EQ(s.random, before.random) << "no mutation draws with mutation off";
}

TEST(ApplyModels, DrawsForMutationOnlyForLivingPlayers) {
  PopulationStore s = CreatedWorld(6);
  ChooseNeighbourhood(s, kTypeMoore24, 1, 4);
  AllocateGenerationMemory(s);
  s.settings.options.mutationsOn = true;
  s.parameters.mutationFrequency = 0;
  int living = 0;
  for (int p = 1; p <= s.playerCount; ++p) {
    // Of players 1 to 6, 3 and 6 become empty, 1 and 4 are frozen, and 2 and 5 live on and draw.
    s.run.modelChoice[p] = p % 3 == 0 ? 0 : p % 3 == 1 ? -1 : p;
    living += p % 3 == 2;
  }
  Random expected = s.random;
  // One draw for each living player, even at frequency 0, brings this copy to the state the store
  // must reach. A draw for an empty or frozen player would put the two out of step.
  for (int i = 0; i < living; ++i) Uniform(expected);
  ApplyModels(s, kNoObservers);
  EXPECT_EQ(s.random, expected);

  s.parameters.mutationFrequency = 1;
  const PopulationStore before = s;
  for (int p = 1; p <= s.playerCount; ++p) s.run.modelChoice[p] = -1;
  // Player 7 was frozen in the first half (7 % 3 = 1), so it still has a living genome to mutate.
  s.run.modelChoice[7] = 7;
  ApplyModels(s, kNoObservers);
  EXPECT_NE(s.genome[Current][7], before.genome[Current][7]) << "a draw below 1 always mutates";
  for (int p = 1; p <= s.playerCount; ++p)
    if (p != 7) {
      ASSERT_EQ(s.genome[Current][p], before.genome[Current][p]);
    }
}

TEST(RunGeneration, TellsItsFollowersInItsFixedOrder) {
  PopulationStore s = CreatedWorld(1);
  ChooseNeighbourhood(s, kTypeRandom24, 24, 2);
  s.settings.options.viewMutations = true;
  s.parameters.mutationFrequency = 0;
  // A count other than 0 beforehand makes the clearing of the log visible.
  s.run.loggedMutationCount = 7;
  RecordingObserver window;
  const EngineObservers observers{&window, nullptr};
  ToggleRun(s, RunMode::OnTimer, observers);
  // Starting the run may also report to the window; only the calls of the tick are compared.
  window.calls.clear();
  TimerTick(s, observers);
  const std::vector<std::string> expected = {"counted",     "seeded",        "starting", "neighbours",
                                             "log cleared", "log completed", "played",   "timed"};
  EXPECT_EQ(window.calls, expected);
  EXPECT_EQ(s.run.loggedMutationCount, 0) << "the log was cleared and nothing mutated";
  EXPECT_EQ(s.run.generationCounter, 1);
}

TEST(RunGeneration, SameSeedGivesTheSameWorld) {
  PopulationStore a = CreatedWorld(31), b = CreatedWorld(31), other = CreatedWorld(32);
  for (PopulationStore* s : {&a, &b, &other}) {
    s->parameters.mutationFrequency = 0.05f;
    ChooseNeighbourhood(*s, 14, 3, 4);
    RunGenerations(*s, 5, kNoObservers);
  }
  EXPECT_EQ(a, b);
  // Only the genomes are compared, since stores made from different seeds can differ without any
  // difference in play.
  EXPECT_NE(a.genome, other.genome);
}

TEST(TimerTick, ReseedsFromTheFixedSeedAndTheGeneration) {
  for (SeedScheme scheme : {SeedScheme::Sum, SeedScheme::SplitMix64}) {
    PopulationStore first = CreatedWorld(500);
    ChooseNeighbourhood(first, 14, 3, 4);
    first.random.scheme = scheme;
    PopulationStore later = first, shifted = first;
    // The next tick is generation 1 for the first store and 6 for the others. Under the sum they
    // are seeded with 500 + 1 = 501, 500 + 6 = 506 and, with the seed below, 495 + 6 = 501.
    later.run.generationCounter = shifted.run.generationCounter = 5;
    shifted.random.fixedSeed = 495;
    for (PopulationStore* s : {&first, &later, &shifted}) RunGenerations(*s, 1, kNoObservers);
    // Only the sum makes generation 1 of seed 500 generation 6 of seed 495.
    EXPECT_EQ(first.genome == shifted.genome, scheme == SeedScheme::Sum) << SeedSchemeName(scheme);
    EXPECT_NE(first.genome, later.genome) << SeedSchemeName(scheme);
  }
}

}  // namespace
}  // namespace zorlan
