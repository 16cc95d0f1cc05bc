#pragma once
// What a player earns now against its current neighbours, its meetings played afresh: the
// meetings a generation gives it (every iteration, its partners in the order and the roles a
// generation has them, then with self-play its game against itself), played as if the player
// and its partners were alone, from an empty memory: the pair records hold only these
// meetings, and each partner's own record only its moves with this player. A move paid below
// MinSurviveToday ends the day of whoever it paid, as in a generation. Nothing is kept from one
// play to the next, so a play depends only on the genomes, roles and neighbour lists of the
// player and its partners; the moves themselves are PlayMeeting's.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/meeting.h"
#include "engine/population_store.h"

namespace zorlan {

// One of a player's meetings of an iteration: the partner, and whether the player visits it
// (rather than the partner visiting the player), in the order a generation plays them.
struct FreshMeeting {
  PlayerIndex partner;
  bool visiting;
};
struct FreshMeetings {
  std::array<FreshMeeting, kSlotCount> meeting;  // [0..count): a play reads the meetings of every call
  int count = 0;
};

// Where a play writes the player's history: the running sums [0..moves] and the moves 1..moves
// (at [n - 1]), each with room for every move the play can make.
struct FreshHistory {
  SumPair* sums = nullptr;
  MoveEntry* moves = nullptr;
};

struct FreshPlay {
  float total = 0;    // the pay-offs summed: ScoreTable [p][0]
  float score = 0;    // the comparison score by the pay-off sum mode: ScoreTable [p][1]
  int moves = 0;      // MoveCounters [p][0]
  int selfGames = 0;  // games against itself
};

// Fresh plays on one world while its neighbour lists and settings stay as they are (a
// generation's). Each player's score is kept until Changed says that it or a partner changed.
// Players whose response functions are flat (their move never depends on what they remember,
// as the pure cooperators and defectors) meet through one PlayMeeting per pair of such flat
// functions, worked out once: the same bits as every meeting played out.
class FreshPayoffs {
  // What is kept of each player, together: one cache line for a player drawn at random.
  struct PlayerEntry {
    float score = 0;
    uint8_t kind = 0;   // 0 not worked out; else kKnown, the roles and the flat class
    uint8_t known = 0;  // score holds p's play now
  };
  static_assert(sizeof(PlayerEntry) % sizeof(float) == 0);

 public:
  // `memoised` false plays every meeting out (to compare with).
  explicit FreshPayoffs(const PopulationStore& s, bool memoised = true);
  // For s as it is now (a generation's start): every play to be played again. What was worked
  // out of the flat response functions stays while the meetings' rules are the same.
  void Renew(const PopulationStore& s);

  // p's comparison score played afresh now.
  float Score(const PopulationStore& s, int p);
  // Every score worked out so far, player p's at Scores()[p * ScoreStride()]: what Score
  // returned for each p asked.
  const float* Scores() const { return &player_[0].score; }
  static constexpr int ScoreStride() { return sizeof(PlayerEntry) / sizeof(float); }
  // p's play now, its history written where `history` says when given.
  FreshPlay Play(const PopulationStore& s, int p, const FreshHistory* history = nullptr);
  // p's genome changed: the plays of p and of its partners are to be played again.
  void Changed(const PopulationStore& s, int p);
  // p's meetings of the first iteration, as a generation orders them (with the lists as they
  // were when this was made or renewed).
  FreshMeetings MeetingsOf(const PopulationStore& s, int p) const;
  // The partner's own number 1..K for p's meeting j (0..), which a generation counts in the
  // partner's visiting order.
  int PartnerMeetingNumber(int p, int j) const;
  // The meetings each iteration gives a player: K.
  int Neighbours() const { return neighbours_; }
  // The moves p's play can make at most: its meetings that can play, in every iteration.
  int MovesRoom(const PopulationStore& s, int p);
  // p's play now with every meeting played out, each of p's meetings told to `follower` as the
  // SelectedPlayer's: p numbered 1 there, its partners 2.. by their first meeting.
  FreshPlay PlayTelling(const PopulationStore& s, int p, SimulationObserver& follower);

 private:
  // A flat response function pair and a profile holding it.
  struct FlatClass {
    float ego0, ego1;  // the functions' values
    DecisionProfile profile;
  };
  // A meeting of a flat player 1 and a flat player 2, as PlayMeeting played it.
  struct FlatMeeting {
    float payoff[2];  // of player 1 and player 2
    float ci[2];      // what each recorded of its own move
    float ei;
    uint8_t out;      // kPlayer1OutToday, kPlayer2OutToday
    bool known;
  };

  uint8_t Kind(const PopulationStore& s, int p);
  uint8_t KindOf(const PopulationStore& s, int p);
  // 1.. for flat response functions, 0 for others.
  int ClassOfFunctions(const Genome& g);
  int NewClassOf(const Genome& g);
  const FlatMeeting& Flat(int class1, int class2) {
    const FlatMeeting& f = flat_[(class1 - 1) * classes_.size() + (class2 - 1)];
    return f.known ? f : WorkOutFlat(class1, class2);
  }
  const FlatMeeting& WorkOutFlat(int class1, int class2);
  float FlatSelfGame(int c);
  // p's play summed at once into `play` when every meeting plays one flat pair; false otherwise.
  bool Summed(const PopulationStore& s, int p, uint8_t own, const FreshHistory* history, FreshPlay& play);
  // Whether every partner p meets in a meeting that plays has flat functions, as p has.
  bool FlatPartners(const PopulationStore& s, uint8_t own, const FreshMeetings& meetings);
  FreshPlay PlayFlat(int p, const FreshMeetings& meetings, const FreshHistory* history);
  FreshPlay PlayOut(const PopulationStore& s, int p, const FreshMeetings& meetings, const FreshHistory* history);
  float ScoreOf(float total, int games) const;

  std::vector<int> slots_;  // the played slots of the code in force
  // Every player's meetings of the first iteration, width_ a player: the partner, with
  // kVisitingBit when the player visits it.
  static constexpr uint32_t kVisitingBit = 0x80000000u;
  std::vector<uint32_t> meetings_;
  std::vector<uint32_t> visitorFirst_;  // [p]: bit i when p's visitor in the i-th played slot comes before p
  int width_ = 0;
  // The torus the kept meetings are of, when the store keeps no lists.
  struct TorusMeetings {
    int rows = 0, columns = 0;
    std::vector<int> slots;
    bool operator==(const TorusMeetings&) const = default;
  };
  std::optional<TorusMeetings> torusMeetings_;
  void KeepMeetings(const PopulationStore& s);
  int neighbours_ = 0, iterations_ = 0, pairLength_ = 0;
  bool allPairs_ = false, selfPlay_ = false, memoised_ = true;
  PayoffSumMode mode_ = PayoffSumMode::kTotal;
  GameAnalysis game_;  // the analysis the rules read
  MeetingRules rules_{};
  std::vector<PlayerEntry> player_;  // [p]
  bool distinctPartners_ = true;     // no list names a player twice
  std::vector<FlatClass> classes_;
  std::vector<FlatMeeting> flat_;  // [class 1][class 2]
  std::vector<float> flatSelf_;
  std::vector<uint8_t> flatSelfKnown_;
  // The response functions met last, by their points, and their class.
  struct RecentFunctions {
    uint64_t key[2];
    int flatClass;
  };
  std::array<RecentFunctions, 8> recent_{};
  int recentCount_ = 0, nextRecent_ = 0;
  // Playing out: a memory for a player and its partners, numbered 1 and 2.. there.
  GenerationMemory scratch_;
  MemoryRoom room_;
  std::vector<Genome> genomes_;
  std::vector<DecisionProfile> profiles_;
  std::vector<uint32_t> profileOf_;
  std::vector<uint8_t> roles_, outToday_;
  std::vector<TradeMeeting> trades_;
};

// p's comparison score played afresh now, once: a FreshPayoffs set up for the whole world for
// one play (the players of a generation are asked through one FreshPayoffs).
float FreshPayoff(const PopulationStore& s, int p);

}  // namespace zorlan
