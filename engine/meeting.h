#pragma once
#include "engine/observers.h"
#include "engine/population_store.h"
#include "strategies/decision.h"

namespace zorlan {

constexpr uint8_t kPlayer1OutToday = 1;
constexpr uint8_t kPlayer2OutToday = 2;

// One move between entrepreneur e and client c with their pair records re and rc; returns
// the out-today flags.
uint8_t PlayMeeting(PopulationStore& s, int e, int c, int re, int rc, const EngineObservers& observers);

// The two sides of a meeting as an iteration finds them: entrepreneur e and client c, the pair
// records they use for each other, this meeting's number for each (their MoveCounters [-1]
// once the iteration has counted the meeting) and their Similarity.
struct MeetingPair {
  int e, c, re, rc, me, mc;
  float si;
};

// The same move with the meeting numbers given and both players' decision profiles (ProfileOf
// their Current genomes) worked out beforehand.
uint8_t PlayMeeting(PopulationStore& s, const MeetingPair& pair, const DecisionProfile& pe, const DecisionProfile& pc,
                    const EngineObservers& observers);

}  // namespace zorlan
