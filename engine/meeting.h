#pragma once
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"
#include "strategies/decision.h"

namespace zorlan {

constexpr uint8_t kPlayer1OutToday = 1;
constexpr uint8_t kPlayer2OutToday = 2;

// One move between entrepreneur e and client c with their pair records re and rc; returns
// the out-today flags. The memory must hold both records (AllocateGenerationMemory gives
// every record room).
uint8_t PlayMeeting(PopulationStore& s, int e, int c, int re, int rc, const EngineObservers& observers);

// The two sides of a meeting as an iteration finds them: player 1 e and player 2 c (the
// entrepreneur and its client, or with every neighbour pair playing the visiting player and its
// neighbour), the pair records they use for each other, this meeting's number for each (their MoveCounters [-1]
// once the iteration has counted the meeting) and their Similarity; and, once the memory is
// laid out, where their records lie in it.
struct MeetingPair {
  int e, c, re, rc, me, mc;
  float si;
  int32_t recordE = 0, recordC = 0;  // GenerationMemory::recordStart of e's record re and c's record rc
};

// What every meeting reads besides its two players, taken from the store once for many
// meetings: nothing of it changes while a generation plays.
struct MeetingRules {
  const GameAnalysis* game;  // the current analysis: equilibria and coefficients
  float q1, q2;              // EquilibriumCoop of player 1 and player 2
  int entrepreneurEgo;       // the Ego player 1 decides under
  int clientEgo;             // the Ego player 2 decides under; -1: by player 1's move
  std::array<float, 2> minPayoff, payoffRange;  // each player's MinPayoff and MaxPayoff - MinPayoff
  int indexSelection;
  bool recordSuccess;        // RecordMode 1
  bool successiveMoves;
  bool roundToPure;          // "Play only 0 or 1"
  float minSurviveToday;
  int selectedPlayer;        // whose meetings the follower is told
  SimulationObserver* follower;
};
MeetingRules RulesOf(const PopulationStore& s, const EngineObservers& observers);

// The generation's memory as meetings write it, its arrays located once. Valid until the
// memory is laid out again.
struct MeetingMemory {
  SumPair* sums;
  MoveEntry* moveLog;
  uint8_t* movesPlayed;
  float* scores;                  // ScoreTable [p][0] at [2p]
  const int32_t* historyStart;
  const int32_t* moveStart;
  int pairLength;
  explicit MeetingMemory(GenerationMemory& m);
};

// The same move with both players' decision profiles (ProfileOf their Current genomes) worked
// out beforehand; the meeting numbers are pair.me and pair.mc, `later` meetings on.
uint8_t PlayMeeting(const MeetingMemory& m, const MeetingRules& rules, const MeetingPair& pair, int later,
                    const DecisionProfile& pe, const DecisionProfile& pc);

// What player p earns playing itself: its move as player 1 against a partner that is itself
// (Si 1, no pair record, the partner's own record its own) and player 1's pay-off of that move
// met by the same move.
float SelfGamePayoff(const MeetingMemory& m, const MeetingRules& rules, int p, const DecisionProfile& profile);

// PlayMeeting for each of `pairs` in order, `later` meetings on, with the profiles of
// players 0..N; a player out today plays no more, and sets its OutToday flag. Returns the
// meetings not played.
int PlayMeetings(const MeetingMemory& m, const MeetingRules& rules, const std::vector<MeetingPair>& pairs, int later,
                 const DecisionProfile* profiles, uint8_t* outToday);
// The same for pairs[order[0..count-1]] in that order (order none: pairs[0..count-1]).
int PlayMeetingsAt(const MeetingMemory& m, const MeetingRules& rules, const MeetingPair* pairs, const int32_t* order,
                   int count, int later, const DecisionProfile* profiles, uint8_t* outToday);

}  // namespace zorlan
