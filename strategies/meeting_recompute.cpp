#include "strategies/meeting_recompute.h"

#include <algorithm>

#include "engine/number_text.h"
#include "strategies/fresh_replay.h"

namespace zorlan {

namespace {

// The played meetings with b among a's meetings 1..before-1: the moves in a's pair record
// for b just before meeting `before`. A record never holds more than its length. a's moves
// are its played meetings in their order.
int PairMovesBefore(const PopulationStore& s, int a, int b, int before) {
  const GenerationMemory& mem = s.memory;
  const MoveEntry* moves = mem.Moves(a);
  int count = 0;
  for (int n = 0; n < mem.MoveCounter(a, 0) && moves[n].meeting < before; ++n) {
    const int i = moves[n].meeting;
    const int first = i - mem.neighbours * ((i - 1) / mem.neighbours);  // the same meeting in iteration 0
    if (mem.MeetingPartner(a, first) == b) ++count;
  }
  return std::min(count, mem.pairLength);
}

// What `self` knew of `other` just before its meeting number m of iteration k.
MemoryView MemoryBefore(const PopulationStore& s, int self, int other, int m, int k) {
  const GenerationMemory& mem = s.memory;
  const int record = mem.MeetingRecord(self, m - mem.neighbours * k);
  MemoryView view;
  view.pairCount = std::min(PairMovesBefore(s, self, other, m), static_cast<int>(mem.recordRoom[mem.RowOf(self, record)]));
  view.pair = mem.RecordSums(self, record);
  view.partnerCount = std::min(mem.MeetingLog(self, m, 3) - 1, mem.MoveRoom(other));
  view.partner = mem.HistorySums(other);
  return view;
}

Decision Rounded(const Decision& d) {
  return {RoundDecimals(d.ci, 3), RoundDecimals(d.ei, 3), RoundDecimals(d.disp, 3), RoundDecimals(d.move, 3)};
}

// The client's Ego: fixed by a pure equilibrium, else coordination only when it saw the
// leader's move at or below the leader's equilibrium.
int SecondEgo(const PopulationStore& s, float leaderMove) {
  const float q1 = s.snapshot.equilibriumCoop[0];
  const float q2 = s.snapshot.equilibriumCoop[1];
  if (q2 == 1.0f) return 1;
  if (q2 == 0.0f) return 0;
  return s.settings.successiveMoves && leaderMove <= q1 ? 1 : 0;
}

// p's meeting seen from its side in a generation of players updating one at a time: the
// meeting of p's fresh play that made p's move for it.
void ReplayFromSide(const PopulationStore& s, int p, MeetingFromSide& side) {
  const GenerationMemory& mem = s.memory;
  int move = 0;
  while (move < mem.MoveCounter(p, 0) && mem.Moves(p)[move].meeting != side.meeting.number) ++move;
  const std::vector<SelectedMeeting> played = ReplayedFreshMeetings(s, p);
  if (move >= static_cast<int>(played.size())) return;
  const SelectedMeeting& m = played[move];
  side.si = m.si;
  side.own = Rounded({m.ownCi, m.ownEi, m.ownDisp, m.ownMove});
  side.partner = Rounded({m.partnerCi, m.partnerEi, m.partnerDisp, m.partnerMove});
}

}  // namespace

LoggedMeeting ReadLoggedMeeting(const PopulationStore& s, int p, int i) {
  const GenerationMemory& mem = s.memory;
  LoggedMeeting m;
  m.number = i;
  m.iteration = (i - 1) / mem.neighbours;
  m.partner = mem.MeetingPartner(p, i - mem.neighbours * m.iteration);
  m.partnerNumber = mem.MeetingLog(p, i, 4);
  m.role = mem.MeetingLog(p, i, 2);
  return m;
}

RecomputedMeeting RecomputeMeeting(const PopulationStore& s, int a, int b, int ma, int mb, int k, float si) {
  const Genome& ga = s.genome[Previous][a];
  const Genome& gb = s.genome[Previous][b];
  const float q1 = s.snapshot.equilibriumCoop[0];
  const float q2 = s.snapshot.equilibriumCoop[1];
  const int selection = s.settings.indexSelection;
  const Decision first = PlayerDecision(ga, MemoryBefore(s, a, b, ma, k), si, static_cast<int>(q1), q1, selection, false);
  const Decision second = PlayerDecision(gb, MemoryBefore(s, b, a, mb, k), si, SecondEgo(s, first.move), q2, selection, false);
  return {Rounded(first), Rounded(second)};
}

MeetingFromSide RecomputeFromSide(const PopulationStore& s, int p, const LoggedMeeting& meeting) {
  MeetingFromSide side;
  side.meeting = meeting;
  if (s.settings.options.sequentialUpdating) {
    ReplayFromSide(s, p, side);
    return side;
  }
  const int q = meeting.partner;
  side.si = Similarity(s.genome[Previous][p], s.genome[Previous][q]);
  if (meeting.role == 1) {
    const RecomputedMeeting r = RecomputeMeeting(s, p, q, meeting.number, meeting.partnerNumber, meeting.iteration, side.si);
    side.own = r.first;
    side.partner = r.second;
  } else {
    const RecomputedMeeting r = RecomputeMeeting(s, q, p, meeting.partnerNumber, meeting.number, meeting.iteration, side.si);
    side.own = r.second;
    side.partner = r.first;
  }
  return side;
}

}  // namespace zorlan
