#pragma once
// Past meetings of the last generation, read back from the memory arrays. Decisions are run
// again from the Previous genomes (the ones that played) and each side's memory as it stood
// just before the meeting, so the player views never need values kept during the run. With
// players updating one at a time, whose memory keeps no pair records, the meeting is played
// again in the player's fresh play instead.
#include "engine/population_store.h"
#include "strategies/decision.h"

namespace zorlan {

// Player p's meeting number i as the meeting log holds it.
struct LoggedMeeting {
  int number = 0;         // i, 1..MoveCounters[p][-1]
  int iteration = 0;      // k = (i - 1) div NeighbourCount
  int partner = 0;        // the partner
  int partnerNumber = 0;  // the partner's own meeting number for this meeting
  int role = 0;           // 0 not played, 1 p was player 1, 2 p was player 2
};

LoggedMeeting ReadLoggedMeeting(const PopulationStore& s, int p, int i);

// Both decisions of the meeting in which a (player 1, its meeting ma) met b (player 2, mb)
// in iteration k, each value rounded to 3 decimals.
struct RecomputedMeeting {
  Decision first;   // a's estimates of b, a's Disp and Disp'
  Decision second;  // b's estimates of a, b's Disp and Disp'
};

RecomputedMeeting RecomputeMeeting(const PopulationStore& s, int a, int b, int ma, int mb, int k, float si);

// One played meeting seen from p's side: Si of the two Previous bug colours, p's decision
// and its partner's.
struct MeetingFromSide {
  LoggedMeeting meeting;
  float si = 0;
  Decision own;
  Decision partner;
};

MeetingFromSide RecomputeFromSide(const PopulationStore& s, int p, const LoggedMeeting& meeting);

}  // namespace zorlan
