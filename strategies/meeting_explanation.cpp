/*
 * Retells the meetings of player a from the generation's memory, one row per meeting played, and
 * rebuilds the estimate that partner b held of a at one chosen meeting. ExplainMeetingOf builds
 * the rows in move order; at the chosen one ApplyOverlay may replace the recorded Ci and Ei by
 * what a follower observed. RebuildEstimate then averages the rounded numbers of the rows and
 * marks those it used, so the rows must already exist and the overlay must come first.
 */
#include "strategies/meeting_explanation.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "games/game_analysis.h"
#include "strategies/meeting_recompute.h"

namespace zorlan {

namespace {

// Joint·xA·xq + Own·own + Other·other + Base, the joint product always taken A's move first.
float Expected(const PayoffCoefficients& c, float xA, float xq, float own, float other) {
  return c.joint * xA * xq + c.own * own + c.other * other + c.base;
}

// The partner q's MoveCounters [q][n] for a's move r with it. With players updating one at a
// time the memory holds q's own fresh play, not a's: in a's, q's moves are its meetings with a,
// each in the role a did not play.
int PartnerFirstMoves(const PopulationStore& s, int a, int q, int n, int r) {
  const GenerationMemory& mem = s.memory;
  if (!s.settings.options.sequentialUpdating) return mem.MoveCounter(q, n);
  const MoveEntry* moves = mem.Moves(a);
  // Starts at 1 because the stored move counters run one ahead of the number of first-role moves,
  // as ExplainRow's subtraction expects.
  int first = 1;
  for (int i = 0; i < r; ++i) {
    const int meeting = moves[i].meeting;
    // Wraps the meeting number into 1..neighbours: with 8 neighbours, meeting 8 stays 8 and
    // meeting 9 becomes 1.
    const int inFirstIteration = meeting - mem.neighbours * ((meeting - 1) / mem.neighbours);
    if (moves[i].role == 2 && mem.MeetingPartner(a, inFirstIteration) == q) ++first;
  }
  return first;
}

ExplainedRow ExplainRow(const PopulationStore& s, int a, const LoggedMeeting& m, int r) {
  const GenerationMemory& mem = s.memory;
  ExplainedRow row;
  row.move = r;
  row.role = m.role;
  row.partner = m.partner;
  row.partnerMove = mem.MeetingLog(a, m.number, 3);
  const int firstMoves = mem.MoveCounter(a, r);
  const int partnerFirstMoves = PartnerFirstMoves(s, a, m.partner, row.partnerMove, r);
  // The counter is one more than the moves made in role 1. At move 5 with counter 4 there were 3
  // in role 1 and 5 - 4 + 1 = 2 in the other. The partner's line below swaps the two forms because
  // it holds the opposite role.
  row.movesInRole = m.role == 1 ? firstMoves - 1 : r - firstMoves + 1;
  row.partnerMovesInRole = m.role == 1 ? row.partnerMove - partnerFirstMoves + 1 : partnerFirstMoves - 1;

  const MeetingFromSide side = RecomputeFromSide(s, a, m);
  row.si = side.si;
  row.own = side.own;
  row.other = side.partner;
  // The histories are running sums, so the difference of two neighbours recovers the single move's
  // value.
  row.ci = RoundDecimals(mem.HistoryCi(a)[r] - mem.HistoryCi(a)[r - 1], 3);
  row.ei = RoundDecimals(mem.HistoryEi(a)[r] - mem.HistoryEi(a)[r - 1], 3);

  const float xA = row.own.move;
  const float xq = row.other.move;
  // Role 1 takes coefficients 0 for itself and 1 for the partner; role 2 takes them the other way
  // round.
  const PayoffCoefficients& ownCoefficients = s.snapshot.coefficients[m.role - 1];
  const PayoffCoefficients& otherCoefficients = s.snapshot.coefficients[2 - m.role];
  row.ownPayoff = RoundDecimals(Expected(ownCoefficients, xA, xq, xA, xq), 3);
  row.otherPayoff = RoundDecimals(Expected(otherCoefficients, xA, xq, xq, xA), 3);
  return row;
}

// What the follower saw of the leader A's current move, with the current pay-offs.
void ApplyOverlay(const PopulationStore& s, MeetingExplanation& e) {
  ExplainedRow& row = e.rows[e.explainedRow - 1];
  e.overlay = true;
  // Keeps the recorded values before the row is overwritten below.
  e.actualCi = row.ci;
  e.actualEi = row.ei;
  const float xA = row.own.move;
  // The reply is derived from A's move and the snapshot's equilibria, so y can differ from the
  // move the partner played.
  const float y = static_cast<float>(
      FollowerReply(xA, s.snapshot.equilibriumCoop[0], s.snapshot.equilibriumCoop[1]));
  const float p1 = Expected(s.analysis.coefficients[0], xA, y, xA, y);
  const float p2 = Expected(s.analysis.coefficients[1], xA, y, y, xA);
  const float s1 = NormalisedPayoff(s.analysis, 0, p1);
  const float s2 = NormalisedPayoff(s.analysis, 1, p2);
  // Equal normalised pay-offs give 1; 0.9 against 0.6 gives 0.7.
  e.observedEi = RoundDecimals(1.0f - std::fabs(s1 - s2), 3);
  e.observedCi = s.settings.recordMode == 1 ? RoundDecimals(s1, 3) : row.own.disp;
  row.ci = e.observedCi;
  row.ei = e.observedEi;
  row.boldRecord = true;
}

// B's estimate of A at row R, from the numbers of the rows above it.
void RebuildEstimate(const PopulationStore& s, int b, int occurrence, MeetingExplanation& e) {
  const Genome& gb = s.genome[Previous][b];
  // The observed current move takes one place of the depth, leaving d places for earlier rows.
  const int a = e.overlay ? 1 : 0;
  const int d = e.depth - a;
  const int R = e.explainedRow;
  const Estimate observed{e.observedCi, e.observedEi};
  Estimate estimate;
  if (d == 0) {
    estimate = observed;
  } else if (occurrence > 0 && e.searchType < 16) {
    // Search types 0 and 8 use the pair record once there is an earlier meeting with b, so rows
    // with other partners are passed over.
    float sumCi = 0, sumEi = 0;
    int t = 0;
    // A full pair record stopped growing: it holds the first L meetings with A, not the latest.
    int beyondRecord = std::max(occurrence - s.memory.pairLength, 0);
    for (int r = R - 1; r >= 1 && t < d; --r) {
      ExplainedRow& row = e.rows[r - 1];
      if (row.partner != b) continue;
      // With occurrence 5 and pairLength 3, the two latest earlier meetings are skipped and
      // averaging starts at the third one back.
      if (beyondRecord > 0) {
        --beyondRecord;
        continue;
      }
      sumCi += row.ci;
      sumEi += row.ei;
      row.boldRecord = true;
      ++t;
    }
    const float tf = static_cast<float>(t);
    estimate = {sumCi / tf, sumEi / tf};
    if (a == 1) {
      // Adds the observation to the mean with the weight of one meeting: a mean of 0.5 over 2 and
      // an observed 0.8 give (1.0 + 0.8) / 3 = 0.6.
      estimate = {(tf * estimate.ci + observed.ci) / (tf + 1.0f), (tf * estimate.ei + observed.ei) / (tf + 1.0f)};
    }
  } else if (e.searchType == 0 || R < 2) {
    // No usable record is left: type 0 looks at pair meetings alone, and at row 1 nothing lies
    // above.
    if (a == 1) {
      estimate = observed;
    } else {
      estimate = {static_cast<float>(LowField(gb.uncerCopy)) / 100.0f, static_cast<float>(HighField(gb.uncerCopy)) / 100.0f};
      e.assumed = true;
    }
  } else {
    // Here A's own record counts, whoever the partner was; near the start fewer than d rows may
    // exist.
    const int start = std::max(R - d, 1);
    float sumCi = 0, sumEi = 0;
    for (int r = start; r <= R - 1; ++r) {
      ExplainedRow& row = e.rows[r - 1];
      sumCi += row.ci;
      sumEi += row.ei;
      row.boldRecord = true;
    }
    if (a == 1) {
      sumCi += observed.ci;
      sumEi += observed.ei;
    }
    // At row 6 with depth 3 and an overlay, d is 2, rows 4 and 5 are summed and the count is 2 + 1
    // = 3.
    const float count = static_cast<float>((R - start) + a);
    estimate = {sumCi / count, sumEi / count};
  }
  e.estimate = {RoundDecimals(estimate.ci, 3), RoundDecimals(estimate.ei, 3)};
}

}  // namespace

// The occurrence counts from 0, so it equals the number of earlier meetings with b.
MeetingExplanation ExplainMeetingOf(const PopulationStore& s, int a, int b, int occurrence) {
  MeetingExplanation e;
  const int meetings = s.memory.MoveCounter(a, -1);
  int seen = 0;
  for (int i = 1; i <= meetings; ++i) {
    const LoggedMeeting m = ReadLoggedMeeting(s, a, i);
    // Skipped before numbering: the row number is also the index into a's histories and must count
    // played moves alone.
    if (m.role == 0) continue;
    e.rows.push_back(ExplainRow(s, a, m, static_cast<int>(e.rows.size()) + 1));
    if (m.partner != b) continue;
    if (seen == occurrence) {
      // Set before ApplyOverlay, which finds its row through it.
      e.explainedRow = static_cast<int>(e.rows.size());
      if (s.settings.successiveMoves && m.role == 1) ApplyOverlay(s, e);
    }
    ++seen;
  }
  // Type and depth come from b's Previous genome and must be filled in before RebuildEstimate
  // reads them.
  const uint8_t byte = s.genome[Previous][b].searchByte;
  e.searchType = SearchTypeBits(byte);
  e.depth = Depth(byte);
  if (e.explainedRow > 0) RebuildEstimate(s, b, occurrence, e);
  return e;
}

}  // namespace zorlan
