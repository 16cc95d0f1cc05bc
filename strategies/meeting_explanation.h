#pragma once
// How a player B saw the moves of a player A in one of their meetings of the last generation:
// A's played meetings with what each of them recorded, and B's estimate of A rebuilt from the
// numbers shown (rounded to 3 decimals), as the interaction details window lists them.
#include <vector>

#include "engine/population_store.h"
#include "strategies/decision.h"

namespace zorlan {

struct ExplainedRow {
  int move = 0;               // r: A's r-th played meeting
  int role = 0;               // 1 A was player 1, 2 player 2
  int movesInRole = 0;        // A's moves so far in this role, this one included
  int partner = 0;            // q
  int partnerMove = 0;        // q's move number for this meeting
  int partnerMovesInRole = 0;
  float si = 0;               // the Si of A and q
  Decision own;               // A's decision (rounded to 3 decimals)
  Decision other;             // q's decision
  float ci = 0;               // the Ci A's move recorded (or, on an overlaid row, what B observed)
  float ei = 0;               // the meeting's Ei (or what B observed)
  float ownPayoff = 0;        // expected pay-offs from the moves and the run's coefficients
  float otherPayoff = 0;
  bool boldRecord = false;    // columns Ci and Ei entered B's estimate, or show what B observed
};

struct MeetingExplanation {
  std::vector<ExplainedRow> rows;  // row r is rows[r - 1]
  int explainedRow = 0;            // R, 0 when A had no such meeting with B
  bool overlay = false;            // successive moves, A moved first: B saw A's current move
  float observedCi = 0, observedEi = 0;  // Co, Eo
  float actualCi = 0, actualEi = 0;      // Ca, Ea
  Estimate estimate;               // B's estimate of A, rounded to 3 decimals
  bool assumed = false;            // B had no data and took its UncerCi and UncerEi
  int searchType = 0;              // B's SearchByte bits 3..4
  int depth = 0;
};

// A's meetings, explaining the one with b that has `occurrence` earlier played meetings of a
// with b before it.
MeetingExplanation ExplainMeetingOf(const PopulationStore& s, int a, int b, int occurrence);

}  // namespace zorlan
