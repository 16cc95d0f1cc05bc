// A schedule of a generation's meetings plays each once, the pieces of a step with no player in
// common, and each player's meetings in their order.
#include "engine/generation_schedule.h"

#include <gtest/gtest.h>

#include "engine/neighbourhoods.h"
#include "engine/option_changes.h"
#include "engine/run_control.h"
#include "engine/startup.h"
#include "strategies/fills.h"

namespace zorlan {
namespace {

// The first iteration's meetings of a generation of a world without entrepreneurs.
std::vector<TradeMeeting> Trades(int rows, int columns, int type) {
  PopulationStore s = StartUpStore(5);
  EXPECT_TRUE(CreatePlainWorld(s, {rows, columns}, kNoObservers));
  FillWorld(s, kFillByPortions);
  s.settings.options.allPairs = true;
  SelectType(s, type);
  SetSameNeighbours(s, true);
  s.settings.nextIterations = 1;
  RunGenerations(s, 1, kNoObservers);
  return s.memory.trades;
}

// Where the schedule breaks its promise, or "" when it keeps it.
std::string Broken(const std::vector<TradeMeeting>& trades, int players, const MeetingSchedule& schedule) {
  // Minus one means not seen yet, so a player's first meeting in step 0 is not taken for a second
  // one. The last numbers start at 0 because a player's meetings count from 1.
  std::vector<int> playedAt(trades.size(), -1), stepOf(players + 1, -1), pieceOf(players + 1, -1), last(players + 1, 0);
  for (int step = 0; step < schedule.Steps(); ++step)
    for (int piece = schedule.stepStart[step]; piece < schedule.stepStart[step + 1]; ++piece)
      for (int at = schedule.pieceStart[piece]; at < schedule.pieceStart[piece + 1]; ++at) {
        const int k = schedule.order[at];
        if (playedAt[k] >= 0) return "meeting " + std::to_string(k) + " played twice";
        playedAt[k] = at;
        for (const auto [p, number] : {std::pair{trades[k].e, trades[k].me}, std::pair{trades[k].c, trades[k].mc}}) {
          // Pieces are walked in order, so the last step and piece of a player are enough to
          // remember: one seen in piece 3 and then in piece 4 of the same step is caught at the
          // second. Several meetings of a player may share a piece, where their numbers must still
          // rise.
          if (stepOf[p] == step && pieceOf[p] != piece) return "player " + std::to_string(p) + " in two pieces of a step";
          if (number <= last[p]) return "player " + std::to_string(p) + "'s meetings out of order";
          stepOf[p] = step, pieceOf[p] = piece, last[p] = number;
        }
      }
  // The walk above finds repeats only; a meeting the order leaves out still has its -1 here.
  for (size_t k = 0; k < trades.size(); ++k)
    if (playedAt[k] < 0) return "meeting " + std::to_string(k) + " not played";
  return "";
}

TEST(GenerationSchedule, EveryMeetingOnceInEachPlayersOrderWithoutAPlayerSharedInAStep) {
  struct Case {
    const char* name;
    int rows, columns, type;
  } const cases[] = {{"Moore", 40, 36, 2}, {"24 lattice neighbours", 30, 31, 12}, {"24 random neighbours", 20, 25, 13}};
  for (const Case& c : cases)
    for (const int threads : {2, 5, 15}) {
      const std::vector<TradeMeeting> trades = Trades(c.rows, c.columns, c.type);
      // An empty list would pass the check below without testing anything.
      ASSERT_FALSE(trades.empty()) << c.name;
      MeetingSchedule schedule;
      ScheduleMeetings(trades, c.rows * c.columns, true, threads, schedule);
      EXPECT_EQ(Broken(trades, c.rows * c.columns, schedule), "") << c.name << " on " << threads << " threads";
      // The starts hold one entry more than there are pieces, so a size above steps plus one means
      // some step has at least two. With 6 steps, 6 pieces give 7 entries and fail, while 7 pieces
      // give 8 and pass.
      EXPECT_GT(schedule.pieceStart.size(), static_cast<size_t>(schedule.Steps()) + 1) << c.name << ": a step of several pieces";
    }
}

}  // namespace
}  // namespace zorlan
