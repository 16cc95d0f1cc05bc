/*
 * Works out what a player earns when its meetings with its neighbours are played from an empty
 * memory with the current genomes, reading the population but never writing to it. Players whose
 * two response functions are both constant fall into numbered classes, and a meeting of two
 * classes is played once and then looked up. Play tries the quickest route first (Summed), then a
 * walk through the looked-up meetings (PlayFlat), then real play in a scratch memory (PlayOut).
 * Kinds, meetings and scores are kept between calls, so Changed must follow every genome written,
 * and Renew every change of settings, game or neighbour lists. The routes share the scratch memory
 * and its tables, so one object cannot serve two threads at once.
 */
#include "engine/fresh_payoff.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/comparison_score.h"
#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "strategies/decision.h"

namespace zorlan {

namespace {

// A player's kind is one byte: three flags in the low bits and its class in the five above them.
// KindOf sets this flag in every result, so a kind of 0 means not worked out yet.
constexpr uint8_t kKnown = 1;
constexpr uint8_t kInMeetings = 2;  // SearchByte below 24
constexpr uint8_t kEntrepreneur = 4;
// A flat player of class 3 that is in meetings and no entrepreneur has kind 3 × 8 + 2 + 1 = 27,
// and 27 >> 3 gives 3 back.
constexpr int kClassShift = 3;
// Five bits hold 0 to 31, and 0 is taken for a player without a class, which leaves 31.
constexpr int kMostClasses = (256 >> kClassShift) - 1;

int ClassOf(uint8_t kind) { return kind >> kClassShift; }

// Whether both response functions are flat: with finite input each gives its first point,
// whatever the player remembers.
// The meeting pairs of player 1 and player 2 play when neither is out of meetings and, unless
// every pair plays, exactly one of them is an entrepreneur.
bool Plays(uint8_t a, uint8_t b, bool allPairs) {
  // The class bits drop out of both masks. With kinds 7 and 3, 7 & 3 & 2 is 2 and (7 ^ 3) & 4 is
  // 4, so they play; two kinds of 7 differ in no bit and play only when every pair does.
  return (a & b & kInMeetings) && (allPairs || ((a ^ b) & kEntrepreneur));
}

// The partners by their first meeting: local[j] is meeting j's partner among them.
struct Partners {
  std::array<int, kSlotCount> local;  // [0..meetings)
  std::array<PlayerIndex, kSlotCount> player;  // [0..count)
  int count = 0;
};
// Meetings with players 7, 3, 7 give local = 0, 1, 0 and player = 7, 3 with count 2, so that what
// happens in one meeting with a partner counts in the next one with it.
Partners PartnersOf(const FreshMeetings& meetings) {
  Partners partners;
  for (int j = 0; j < meetings.count; ++j) {
    const PlayerIndex q = meetings.meeting[j].partner;
    int l = 0;
    while (l < partners.count && partners.player[l] != q) ++l;
    if (l == partners.count) partners.player[partners.count++] = q;
    partners.local[j] = l;
  }
  return partners;
}

}  // namespace

// Without memoising every class is 0, and each play then goes through PlayOut.
FreshPayoffs::FreshPayoffs(const PopulationStore& s, bool memoised) : memoised_(memoised) { Renew(s); }

void FreshPayoffs::Renew(const PopulationStore& s) {
  const Settings& st = s.settings;
  slots_ = PlayedSlots(st.neighbourhoodInForce);
  neighbours_ = st.neighbourCountInForce != 0 ? st.neighbourCountInForce : st.neighbourCount;
  iterations_ = st.iterations;
  allPairs_ = st.options.allPairs;
  selfPlay_ = st.options.selfPlay;
  mode_ = st.payoffSumMode;
  distinctPartners_ = !ListsMayRepeat(s);
  MeetingRules rules = RulesOf(s, kNoObservers);
  const auto same = [](const MeetingRules& a, const MeetingRules& b) {
    return a.indexSelection == b.indexSelection && a.recordSuccess == b.recordSuccess &&
           a.successiveMoves == b.successiveMoves && a.roundToPure == b.roundToPure &&
           a.minSurviveToday == b.minSurviveToday;
  };
  // What the class tables hold depends on the game, these rules and the pair memory's length, so
  // they outlive a Renew that changes none of them. They are emptied together: the recent entries
  // hold class numbers, which would name the wrong profiles once classes_ starts again.
  if (!(s.analysis == game_ && same(rules, rules_) && st.pairMemoryLength == pairLength_)) {
    classes_.clear();
    flat_.clear();
    flatSelf_.clear();
    flatSelfKnown_.clear();
    recentCount_ = 0;
  }
  game_ = s.analysis;
  rules = RulesOf(s, kNoObservers);
  // The rules play the copy of the game held here, the one the tables were checked against.
  rules.game = &game_;
  rules_ = rules;
  pairLength_ = st.pairMemoryLength;
  // Forgets every kind and score; players are numbered from 1, hence the extra entry. The classes
  // stay, so an unchanged player soon finds its own again.
  player_.assign(s.playerCount + 1, PlayerEntry{});
  KeepMeetings(s);
}

uint8_t FreshPayoffs::KindOf(const PopulationStore& s, int p) {
  const Genome& g = s.genome[Current][p];
  const uint8_t kind = kKnown | (HasEntrepreneurRole(s, Current, p) ? kEntrepreneur : 0);
  // A player out of meetings gets no class, since none of its meetings is played.
  if (g.searchByte >= 24) return kind;
  return static_cast<uint8_t>(kind | kInMeetings | (ClassOfFunctions(g) << kClassShift));
}

int FreshPayoffs::ClassOfFunctions(const Genome& g) {
  if (!memoised_) return 0;
  // The response functions decide the class: most worlds hold few of them, so the last ones
  // met are kept by their points, in two words read straight from the genome (a word put
  // together in memory from narrower stores would stall its load).
  static_assert(sizeof(g.ego) == 12);
  const auto* const points = reinterpret_cast<const unsigned char*>(g.ego.data());
  uint64_t key0;
  uint32_t low1;
  std::memcpy(&key0, points, sizeof key0);
  std::memcpy(&low1, points + sizeof key0, sizeof low1);
  // The two irregular bits belong in the key because CubicThrough takes them: the same points with
  // another bit can give another curve. The key is thus 12 bytes of points and, in bits 32 and 33,
  // these two.
  const uint64_t key1 = low1 | uint64_t{static_cast<uint8_t>(g.irregularBits & 3)} << 32;
  // Every kept entry compared, without a branch on which one matches: players of different
  // functions side by side would mislead the branch predictor.
  uint32_t matches = 0;
  // Entry i sets bit i, so recent_ may hold at most 32 entries. An entry is added only when none
  // matches, so at most one bit is set.
  for (int i = 0; i < recentCount_; ++i)
    matches |= static_cast<uint32_t>((recent_[i].key[0] == key0) & (recent_[i].key[1] == key1)) << i;
  if (matches != 0) return recent_[std::countr_zero(matches)].flatClass;
  const bool room = recentCount_ < static_cast<int>(recent_.size());
  // Once the entries are full they are overwritten in turn. Only the shortcut is lost: NewClassOf
  // finds the class of a dropped entry again in classes_. Functions that are not flat are kept
  // too, with class 0.
  RecentFunctions& recent = recent_[room ? recentCount_++ : nextRecent_++ % recent_.size()];
  recent = {{key0, key1}, NewClassOf(g)};
  return recent.flatClass;
}

int FreshPayoffs::NewClassOf(const Genome& g) {
  const ResponseCubic ego0 = CubicThrough(g.ego[0], (g.irregularBits & 1) != 0);
  const ResponseCubic ego1 = CubicThrough(g.ego[1], (g.irregularBits & 2) != 0);
  if (!IsFlat(ego0) || !IsFlat(ego1)) return 0;
  // A flat curve has the same value everywhere, so its value at 0 stands for it. Genomes with
  // different points but the same two values share a class.
  const float value0 = ResponseValue(ego0, 0.0f), value1 = ResponseValue(ego1, 0.0f);
  size_t c = 0;
  while (c < classes_.size() && !(classes_[c].ego0 == value0 && classes_[c].ego1 == value1)) ++c;
  if (c == classes_.size()) {
    if (c == kMostClasses) return 0;  // played out
    classes_.push_back({value0, value1, ProfileOf(g)});
    flatSelf_.push_back(0.0f);
    flatSelfKnown_.push_back(0);
    // The table is square and stored row by row, so a new class lengthens each row and moves the
    // entries: with c = 2, entry (1, 0) goes from index 2 to index 3. A reference from Flat is
    // dead after this, which is why callers ask for a partner's Kind before they look the meeting
    // up.
    std::vector<FlatMeeting> grown((c + 1) * (c + 1), FlatMeeting{});
    for (size_t i = 0; i < c; ++i)
      for (size_t j = 0; j < c; ++j) grown[i * (c + 1) + j] = flat_[i * c + j];
    flat_ = std::move(grown);
  }
  return static_cast<int>(c + 1);
}

uint8_t FreshPayoffs::Kind(const PopulationStore& s, int p) {
  if (!(player_[p].kind & kKnown)) player_[p].kind = KindOf(s, p);
  return player_[p].kind;
}

// The order of the classes matters: class1 plays as player 1, so (a, b) and (b, a) are separate
// entries. Both classes must be at least 1.
const FreshPayoffs::FlatMeeting& FreshPayoffs::WorkOutFlat(int class1, int class2) {
  FlatMeeting& f = flat_[(class1 - 1) * classes_.size() + (class2 - 1)];
  // One meeting of the two from an empty memory, as a play would have it.
  ResetGenerationMemory(scratch_, 2, 1, pairLength_, 1);
  // Room for one move each; entry 0 belongs to nobody, as players count from 1.
  room_.moves.assign(3, 1);
  room_.moves[0] = 0;
  room_.records = {{scratch_.RowOf(1, 1), std::min(1, pairLength_)}, {scratch_.RowOf(2, 1), std::min(1, pairLength_)}};
  LayOutGenerationMemory(scratch_, room_);
  const MeetingPair pair{1, 2, 1, 1, 1, 1, 1.0f};
  f.out = PlayMeeting(MeetingMemory(scratch_), rules_, pair, 0, classes_[class1 - 1].profile,
                      classes_[class2 - 1].profile);
  for (int side = 0; side < 2; ++side) {
    // The memory was empty, so the score and the sums after the first move are this meeting's own
    // share, which can be added to any running total.
    f.payoff[side] = scratch_.Score(side + 1, 0);
    f.ci[side] = scratch_.HistorySums(side + 1)[1].ci;
  }
  // One ei serves both sides, while ci is kept for each.
  f.ei = scratch_.HistorySums(1)[1].ei;
  f.known = true;
  return f;
}

// c must be at least 1. The result holds for the whole class, because flat functions answer alike
// whatever was played before.
float FreshPayoffs::FlatSelfGame(int c) {
  if (!flatSelfKnown_[c - 1]) {
    ResetGenerationMemory(scratch_, 1, 1, pairLength_, 1);
    room_.moves.assign(2, 0);
    room_.records.clear();
    LayOutGenerationMemory(scratch_, room_);
    flatSelf_[c - 1] = SelfGamePayoff(MeetingMemory(scratch_), rules_, 1, classes_[c - 1].profile);
    flatSelfKnown_[c - 1] = 1;
  }
  return flatSelf_[c - 1];
}

FreshMeetings FreshPayoffs::MeetingsOf(const PopulationStore&, int p) const {
  FreshMeetings m;
  m.count = width_;
  const uint32_t* const kept = &meetings_[static_cast<size_t>(p) * width_];
  for (int j = 0; j < width_; ++j)
    m.meeting[j] = {static_cast<PlayerIndex>(kept[j] & ~kVisitingBit), (kept[j] & kVisitingBit) != 0};
  return m;
}

void FreshPayoffs::KeepMeetings(const PopulationStore& s) {
  // A torus's lists follow from its rows and columns: its meetings stay while these and the
  // played slots do.
  const TorusMeetings torus{s.worldRows, s.worldColumns, slots_};
  if (s.neighbourList.empty() && torusMeetings_ == torus) return;
  // Cleared first and set again only for a torus at the end, so a world with neighbour lists is
  // laid out anew at each Renew: nothing here would notice that its lists had changed.
  torusMeetings_.reset();
  // In slot k a generation visits players in order: p meets its neighbour in slot k when its
  // own turn comes, and the player visiting it there (its neighbour in the mirror slot) at
  // that player's turn.
  width_ = 2 * static_cast<int>(slots_.size());
  meetings_.resize(static_cast<size_t>(s.playerCount + 1) * width_);
  visitorFirst_.resize(s.playerCount + 1);
  const NeighbourLists lists(s);
  for (int p = 1; p <= s.playerCount; ++p) {
    // Each played slot fills two words, so j / 2 gives the slot's place in slots_. With p = 5,
    // visitor 3 is written before the player that 5 visits, and visitor 9 after it; bit i of first
    // records the former case.
    uint32_t* kept = &meetings_[static_cast<size_t>(p) * width_];
    uint32_t first = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
      const int k = slots_[i];
      const int visitor = lists(p, k + 12);
      const uint32_t visited = static_cast<uint32_t>(lists(p, k)) | kVisitingBit;
      if (visitor < p) {
        *kept++ = static_cast<uint32_t>(visitor);
        first |= 1u << i;
      }
      *kept++ = visited;
      if (visitor >= p) *kept++ = static_cast<uint32_t>(visitor);
    }
    visitorFirst_[p] = first;
  }
  if (s.neighbourList.empty()) torusMeetings_ = torus;
}

// The partner's own number, from 1, for p's meeting j, which counts from 0. If 5 visits 9 in
// meeting j = 3, the pair starts at 2 and 5 comes before 9, so it is meeting 3 for player 9. When
// the partner is the visitor, its place depends on whether its own visitor in that slot came
// earlier, as visitorFirst_ tells.
int FreshPayoffs::PartnerMeetingNumber(int p, int j) const {
  // Two meetings in each played slot, the one of the earlier visitor first.
  const uint32_t meeting = meetings_[static_cast<size_t>(p) * width_ + j];
  const int q = static_cast<int>(meeting & ~kVisitingBit);
  const int pairStart = j / 2 * 2;
  if (meeting & kVisitingBit) return pairStart + (p < q ? 1 : 2);  // p is the partner's visitor there
  return pairStart + ((visitorFirst_[q] >> (j / 2)) & 1 ? 2 : 1);
}

float FreshPayoffs::ScoreOf(float total, int games) const {
  // Self-play counts as one more neighbour: 8 neighbours give 9.
  const float neighbours = static_cast<float>(neighbours_ + (selfPlay_ ? 1 : 0));
  return ComparisonScore(mode_, total, games, neighbours, 0.0f);
}

float FreshPayoffs::Score(const PopulationStore& s, int p) {
  if (!player_[p].known) Play(s, p);
  return player_[p].score;
}

FreshPlay FreshPayoffs::Play(const PopulationStore& s, int p, const FreshHistory* history) {
  const uint8_t own = Kind(s, p);
  FreshPlay play;
  // When Summed gives up it leaves play untouched, though it may have written some history; the
  // longer routes write that again from its start.
  if (!Summed(s, p, own, history, play)) {
    const FreshMeetings meetings = MeetingsOf(s, p);
    // FlatPartners has to come before PlayFlat: it works out the kind of every partner, which
    // PlayFlat then reads straight from player_.
    play = FlatPartners(s, own, meetings) ? PlayFlat(p, meetings, history) : PlayOut(s, p, meetings, history);
  }
  player_[p].score = play.score;
  player_[p].known = 1;
  return play;
}

bool FreshPayoffs::Summed(const PopulationStore& s, int p, uint8_t own, const FreshHistory* history, FreshPlay& play) {
  // The common case: flat players, one iteration, nobody playing itself and nobody paid below
  // MinSurviveToday, so that every meeting plays and the pay-offs add up at once.
  if (ClassOf(own) == 0 || iterations_ != 1 || selfPlay_ || (history != nullptr && !distinctPartners_)) return false;
  const uint32_t* const kept = &meetings_[static_cast<size_t>(p) * width_];
  float total = 0;
  SumPair running;
  int moves = 0;
  for (int j = 0; j < width_; ++j) {
    const uint8_t other = Kind(s, static_cast<int>(kept[j] & ~kVisitingBit));
    if (!Plays(own, other, allPairs_)) continue;
    if (ClassOf(other) == 0) return false;
    const bool first = allPairs_ ? (kept[j] & kVisitingBit) != 0 : (own & kEntrepreneur) != 0;
    const FlatMeeting& f = first ? Flat(ClassOf(own), ClassOf(other)) : Flat(ClassOf(other), ClassOf(own));
    // Somebody leaves after this meeting, so later ones may not take place and a plain sum would
    // be wrong.
    if (f.out != 0) return false;
    const int side = first ? 0 : 1;
    // Added in the order of the meetings, as PlayFlat does, so that the rounding is the same.
    total += f.payoff[side];
    if (history) {
      // Each partner met once: its move count after the meeting is 1.
      running = {running.ci + f.ci[side], running.ei + f.ei};
      history->sums[moves + 1] = running;  // [0] is not stored
      history->moves[moves] = {static_cast<uint8_t>(side + 1), 1, static_cast<uint8_t>(j + 1)};
    }
    ++moves;
  }
  play.total = total;
  play.moves = moves;
  play.score = ScoreOf(total, moves);
  return true;
}

bool FreshPayoffs::FlatPartners(const PopulationStore& s, uint8_t own, const FreshMeetings& meetings) {
  if (ClassOf(own) == 0) return false;
  for (int j = 0; j < meetings.count; ++j) {
    const uint8_t other = Kind(s, meetings.meeting[j].partner);
    // A partner without a class does no harm if it does not play with p.
    if (Plays(own, other, allPairs_) && ClassOf(other) == 0) return false;
  }
  return true;
}

// The most moves p can make, fewer if somebody drops out. A history needs this many moves, and
// sums up to this index: 8 playable meetings over 3 iterations give 24 moves and sums[1] to
// sums[24].
int FreshPayoffs::MovesRoom(const PopulationStore& s, int p) {
  const uint8_t own = Kind(s, p);
  const uint32_t* const kept = &meetings_[static_cast<size_t>(p) * width_];
  int playable = 0;
  for (int j = 0; j < width_; ++j) playable += Plays(own, Kind(s, static_cast<int>(kept[j] & ~kVisitingBit)), allPairs_);
  return playable * iterations_;
}

// Call it once the genome is in the store. The scores of p and of the partners it meets are
// dropped and played again when next asked for; the partners' kinds stand.
void FreshPayoffs::Changed(const PopulationStore& s, int p) {
  // Worked out now, while the genome just written is at hand.
  player_[p].kind = KindOf(s, p);
  player_[p].known = 0;
  const FreshMeetings meetings = MeetingsOf(s, p);
  for (int j = 0; j < meetings.count; ++j) player_[meetings.meeting[j].partner].known = 0;
}

FreshPlay FreshPayoffs::PlayFlat(int p, const FreshMeetings& meetings,
                                 const FreshHistory* history) {
  const Partners partners = PartnersOf(meetings);
  const uint8_t own = player_[p].kind;
  // Only p's meetings are followed, so a partner drops out for what it earns against p or against
  // itself, not for its meetings with others. Both marks last through the remaining iterations.
  std::array<uint8_t, kSlotCount> outPartner{}, movesPartner{};
  bool out = false;
  FreshPlay play;
  const float threshold = rules_.minSurviveToday;
  for (int t = 0; t < iterations_; ++t) {
    for (int j = 0; j < meetings.count; ++j) {
      const int l = partners.local[j];
      const uint8_t other = player_[partners.player[l]].kind;
      if (!Plays(own, other, allPairs_) || out || outPartner[l]) continue;
      // Player 1 is the visiting player when every pair plays, else the entrepreneur.
      const bool first = allPairs_ ? meetings.meeting[j].visiting : (own & kEntrepreneur) != 0;
      const FlatMeeting& f = first ? Flat(ClassOf(own), ClassOf(other)) : Flat(ClassOf(other), ClassOf(own));
      const int side = first ? 0 : 1;
      play.total += f.payoff[side];
      if (history) {
        const SumPair before = play.moves == 0 ? SumPair{} : history->sums[play.moves];  // [0] is not stored
        history->sums[play.moves + 1] = {before.ci + f.ci[side], before.ei + f.ei};
        // The meeting's number runs on over the iterations: with 8 neighbours, j = 2 in iteration
        // t = 1 is number 11.
        history->moves[play.moves] = {static_cast<uint8_t>(side + 1), static_cast<uint8_t>(movesPartner[l] + 1),
                                      static_cast<uint8_t>(j + 1 + t * neighbours_)};
      }
      ++play.moves;
      ++movesPartner[l];
      if (f.out & (first ? kPlayer1OutToday : kPlayer2OutToday)) out = true;
      if (f.out & (first ? kPlayer2OutToday : kPlayer1OutToday)) outPartner[l] = 1;
    }
    if (!selfPlay_) continue;
    if (!out) {
      const float paid = FlatSelfGame(ClassOf(own));
      play.total += paid;
      // A self game counts as a game in the score but is no move, so the history has no entry for
      // it.
      ++play.selfGames;
      if (paid < threshold) out = true;
    }
    for (int l = 0; l < partners.count; ++l) {
      const uint8_t other = player_[partners.player[l]].kind;
      // A partner without a class can be passed over: FlatPartners has made sure that it has no
      // meeting with p to miss.
      if ((other & kInMeetings) && !outPartner[l] && ClassOf(other) != 0 && FlatSelfGame(ClassOf(other)) < threshold)
        outPartner[l] = 1;
    }
  }
  play.score = ScoreOf(play.total, play.moves + play.selfGames);
  return play;
}

FreshPlay FreshPayoffs::PlayOut(const PopulationStore& s, int p, const FreshMeetings& meetings,
                                const FreshHistory* history) {
  // The player is 1 in the scratch memory, its partners 2.. by their first meeting; its record
  // with partner l is record l, each partner's record with it record 1.
  const Partners partners = PartnersOf(meetings);
  const int players = partners.count + 1;
  const uint8_t own = Kind(s, p);
  std::array<int, kSlotCount> uses{};
  int playable = 0;
  for (int j = 0; j < meetings.count; ++j)
    if (Plays(own, Kind(s, meetings.meeting[j].partner), allPairs_)) ++uses[partners.local[j]], ++playable;
  ResetGenerationMemory(scratch_, players, neighbours_, pairLength_, neighbours_ * iterations_);
  room_.moves.assign(players + 1, 0);
  room_.records.clear();
  room_.moves[1] = playable * iterations_;
  for (int l = 0; l < partners.count; ++l) {
    if (uses[l] == 0) continue;
    // A partner with no playable meeting gets neither moves nor a record. The others' records are
    // cut to the pair memory's length, as no more than that is remembered.
    room_.moves[l + 2] = uses[l] * iterations_;
    const int room = std::min(uses[l] * iterations_, pairLength_);
    room_.records.push_back({scratch_.RowOf(1, l + 1), room});
    room_.records.push_back({scratch_.RowOf(l + 2, 1), room});
  }
  LayOutGenerationMemory(scratch_, room_);
  profiles_.resize(players + 1);
  genomes_.resize(players + 1);
  profileOf_.resize(players + 1);
  // Everyone may play here, because only meetings that pass Plays become trades.
  roles_.assign(players + 1, kInMeetingsRole);
  outToday_.assign(players + 1, 0);
  for (int local = 1; local <= players; ++local) {
    genomes_[local] = s.genome[Current][local == 1 ? p : partners.player[local - 2]];
    profiles_[local] = ProfileOf(genomes_[local]);
    profileOf_[local] = static_cast<uint32_t>(local);
  }
  trades_.clear();
  for (int j = 0; j < meetings.count; ++j) {
    const int l = partners.local[j];
    if (!Plays(own, Kind(s, partners.player[l]), allPairs_)) continue;
    const bool first = allPairs_ ? meetings.meeting[j].visiting : (own & kEntrepreneur) != 0;
    const auto u8 = [](int v) { return static_cast<uint8_t>(v); };
    const PlayerIndex q = l + 2;
    // The record numbers follow the sides: p looks up partner l in its record l + 1, and the
    // partner finds p in its record 1. Both get p's meeting number.
    if (first)
      trades_.push_back({1, q, u8(l + 1), 1, u8(j + 1), u8(j + 1)});
    else
      trades_.push_back({q, 1, 1, u8(l + 1), u8(j + 1), u8(j + 1)});
  }
  const MeetingPlayers meeting{roles_.data(), profileOf_.data(), profiles_.data(), genomes_.data(), outToday_.data()};
  const MeetingMemory memory(scratch_);
  FreshPlay play;
  for (int t = 0; t < iterations_; ++t) {
    PlayTrades(memory, rules_, trades_.data(), nullptr, static_cast<int>(trades_.size()), t * neighbours_, meeting);
    if (!selfPlay_) continue;
    // The partners play themselves too, since a poor self game keeps them out of p's next
    // iteration.
    for (int local = 1; local <= players; ++local) {
      const int player = local == 1 ? p : partners.player[local - 2];
      if (!(Kind(s, player) & kInMeetings) || outToday_[local]) continue;
      const float paid = SelfGamePayoff(memory, rules_, local, profiles_[local]);
      memory.scores[2 * local] += paid;
      if (local == 1) ++play.selfGames;
      if (paid < rules_.minSurviveToday) outToday_[local] = 1;
    }
  }
  play.total = scratch_.Score(1, 0);
  play.moves = scratch_.movesPlayed[1];
  if (history) {
    // The sums start at index 1, as [0] is not stored, while the moves start at 0.
    std::copy(scratch_.HistorySums(1) + 1, scratch_.HistorySums(1) + play.moves + 1, history->sums + 1);
    std::copy(scratch_.Moves(1), scratch_.Moves(1) + play.moves, history->moves);
  }
  play.score = ScoreOf(play.total, play.moves + play.selfGames);
  return play;
}

// Goes straight to PlayOut, because the other routes look meetings up and would have nothing to
// tell. The score is not kept.
FreshPlay FreshPayoffs::PlayTelling(const PopulationStore& s, int p, SimulationObserver& follower) {
  const MeetingRules untold = rules_;
  rules_.follower = &follower;
  // PlayOut numbers p as 1 in the scratch memory, whatever its number in the world.
  rules_.selectedPlayer = 1;
  FreshPlay play = PlayOut(s, p, MeetingsOf(s, p), nullptr);
  // Without this, later plays would go on reporting to the follower.
  rules_ = untold;
  return play;
}

// Lays out the meetings of the whole world for one score; for many scores, keep one FreshPayoffs.
float FreshPayoff(const PopulationStore& s, int p) {
  FreshPayoffs fresh(s);
  return fresh.Score(s, p);
}

}  // namespace zorlan
