#pragma once
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"
#include "engine/swept_trades.h"
#include "strategies/decision.h"

namespace zorlan {

constexpr uint8_t kPlayer1OutToday = 1;
constexpr uint8_t kPlayer2OutToday = 2;

// A player's roles in a generation (GenerationPlan::roles).
constexpr uint8_t kEntrepreneurRole = 1;
constexpr uint8_t kInMeetingsRole = 2;  // SearchByte below 24: the player meets

// One move between entrepreneur e and client c with their pair records re and rc; returns
// the out-today flags. The memory must hold both records (AllocateGenerationMemory gives
// every record room).
uint8_t PlayMeeting(PopulationStore& s, int e, int c, int re, int rc, const EngineObservers& observers);

// The two sides of a meeting as an iteration finds them: player 1 e and player 2 c (the
// entrepreneur and its client, or with every neighbour pair playing the visiting player and its
// neighbour), the pair records they use for each other, this meeting's number for each (their MoveCounters [-1]
// once the iteration has counted the meeting) and their Similarity.
struct MeetingPair {
  int e, c, re, rc, me, mc;
  float si;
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
  uint8_t* recordCount;
  const int32_t* historyStart;
  const int32_t* moveStart;
  const uint8_t* recordRoom;
  int recordRoomBytes;            // recordRoom's size
  int rowLength;                  // K + 1: a player's entries in recordRoom and recordCount
  int pairLength;
  explicit MeetingMemory(GenerationMemory& m);
};

// What the meetings of a generation read of the players, located once: their roles, their
// decision profiles (player p's at profiles[profileOf[p]]), their genomes and whether each is
// out today (written as the meetings go).
// What a meeting gives when neither player's decision reads its memory (both of each one's
// response functions flat, GenerationProfiles::fixedOf): the same whatever they met before.
struct FixedMeeting {
  float payoff1 = 0, payoff2 = 0;  // each player's pay-off
  float ci1 = 0, ci2 = 0;          // what each records of its own move, its partner of it
  float ei = 0;
  uint8_t out = 0;                 // the out-today flags
};

struct MeetingPlayers {
  const uint8_t* roles;
  const uint32_t* profileOf;
  const DecisionProfile* profiles;
  const Genome* genomes;
  uint8_t* outToday;
  // With successive moves off: each profile's kind of fixed decision (0: none, else 1..kinds)
  // and what a meeting of kinds a and b gives, at fixed[(a - 1) * kinds + b - 1].
  const uint8_t* fixedOf = nullptr;
  const FixedMeeting* fixed = nullptr;
  int fixedKinds = 0;
};

// What a meeting between players of profiles pe (player 1) and pc, both of fixed decisions,
// gives under `rules`: one meeting played on a memory of its own.
FixedMeeting PlayFixedMeeting(const MeetingRules& rules, const DecisionProfile& pe, const DecisionProfile& pc);

// The same move with both players' decision profiles (ProfileOf their Current genomes) worked
// out beforehand; the meeting numbers are pair.me and pair.mc, `later` meetings on.
uint8_t PlayMeeting(const MeetingMemory& m, const MeetingRules& rules, const MeetingPair& pair, int later,
                    const DecisionProfile& pe, const DecisionProfile& pc);

// What player p earns playing itself: its move as player 1 against a partner that is itself
// (Si 1, no pair record, the partner's own record its own) and player 1's pay-off of that move
// met by the same move.
float SelfGamePayoff(const MeetingMemory& m, const MeetingRules& rules, int p, const DecisionProfile& profile);

// The first iteration's meetings trades[order[0..count-1]] (order none: trades[0..count-1]) in
// that order, `later` meetings on: those of two players who both meet, unless one is out
// today, when it plays no more today and sets its OutToday flag. Returns the meetings not
// played for a player out today.
int PlayTrades(const MeetingMemory& m, const MeetingRules& rules, const TradeMeeting* trades, const int32_t* order,
               int count, int later, const MeetingPlayers& players);
// PlayTrades over the trades kept as runs, read back from `trades` in their order.
int PlaySweptTrades(const MeetingMemory& m, const MeetingRules& rules, SweptTrades trades,
                    const std::vector<SweptRun>& runs, int later, const MeetingPlayers& players);

// A trade whose players both meet, with what its meetings read that stays the same while the
// memory keeps its layout: where each player's pair record lies in the sums (as its entry [0]),
// the pair's Similarity and its meeting of fixed decisions, found once for every iteration
// rather than in each.
struct LocatedTrade {
  TradeMeeting trade;
  int32_t recordE, recordC;
  int32_t countE, countC;  // where each record's move count is kept in recordCount
  float si;
  int32_t fixed;  // the pair's FixedMeeting in MeetingPlayers::fixed; -1: none, the meeting is played
};
// The trades whose players both meet, in their order, located in the memory as laid out.
void LocateTrades(const MeetingMemory& m, const TradeMeeting* trades, int count, const MeetingPlayers& players,
                  std::vector<LocatedTrade>& located);
// PlayTrades over located trades, in their order.
int PlayLocatedTrades(const MeetingMemory& m, const MeetingRules& rules, const std::vector<LocatedTrade>& located,
                      int later, const MeetingPlayers& players);

}  // namespace zorlan
