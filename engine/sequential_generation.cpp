#include "engine/sequential_generation.h"

#include <algorithm>

#include "engine/cooperation_samples.h"
#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"
#include "engine/transition_rules.h"
#include "engine/update_decision.h"
#include "strategies/mutation.h"

namespace zorlan {

namespace {

// p's meeting table of the first iteration, as a generation in lock-step writes it: the
// partners in order, a partner met again sharing its first meeting's record.
void WriteMeetingTable(PopulationStore& s, int p, const FreshPayoffs& fresh, const FreshMeetings& meetings,
                       bool mayRepeat) {
  GenerationMemory& m = s.memory;
  for (int j = 0; j < meetings.count; ++j) {
    TableEntry entry{meetings.meeting[j].partner, static_cast<uint8_t>(j + 1),
                     static_cast<uint8_t>(fresh.PartnerMeetingNumber(p, j)), false};
    for (int earlier = 1; mayRepeat && earlier <= j; ++earlier) {
      const TableEntry& before = m.MeetingTable(p, earlier);
      if (before.partner == entry.partner && !before.metBefore) {
        entry.record = before.record;
        entry.metBefore = true;
        break;
      }
    }
    m.KeptMeeting(p, j + 1) = entry;
  }
}

constexpr int kOpeningAhead = 8;  // players: how far ahead the opening asks for their histories

// Every player's fresh play as the generation finds the world, kept in the memory, and the
// cooperation sums fed with it.
void KeepOpeningPlays(PopulationStore& s, FreshPayoffs& fresh) {
  GenerationMemory& m = s.memory;
  const int n = s.playerCount;
  // The pairing a generation in lock-step keeps is not this memory's.
  m.pairedRows = m.pairedColumns = 0;
  m.pairedEntrepreneurs.clear();
  StartMeetingTable(s);
  const bool kept = !m.table.empty();  // else worked out as it is read
  const bool mayRepeat = ListsMayRepeat(s);
  const int counted = fresh.Neighbours() * s.settings.iterations;
  std::fill(m.meetingsSoFar.begin() + 1, m.meetingsSoFar.end(), static_cast<uint8_t>(counted));
  MemoryRoom room;
  room.moves.assign(n + 1, 0);
  for (int p = 1; p <= n; ++p) {
    if (kept) WriteMeetingTable(s, p, fresh, fresh.MeetingsOf(s, p), mayRepeat);
    room.moves[p] = fresh.MovesRoom(s, p);
  }
  LayOutGenerationMemory(m, room);
  if (s.settings.options.selfPlay) m.selfGames.assign(n + 1, 0);
  ResetCooperationSums(s);
  bool full = true;  // every history holds all it has room for
  for (int p = 1; p <= n; ++p) {
    if (p + kOpeningAhead <= n) __builtin_prefetch(m.HistorySums(p + kOpeningAhead), 1);
    const FreshHistory history{m.HistorySums(p), m.Moves(p)};
    const FreshPlay play = fresh.Play(s, p, room.moves[p] > 0 ? &history : nullptr);
    m.movesPlayed[p] = static_cast<uint8_t>(play.moves);
    m.Score(p, 0) = play.total;
    m.Score(p, 1) = play.score;
    if (!m.selfGames.empty()) m.selfGames[p] = static_cast<uint8_t>(play.selfGames);
    full = full && play.moves == room.moves[p];
    FeedCooperationSums(s, p);
  }
  if (!full) ClearUnwritten(m);
}

// The player a draw u picks: Int(u x N) + 1, held to N.
int PlayerDrawn(float u, int players) {
  return std::min(static_cast<int>(u * static_cast<float>(players)), players - 1) + 1;
}

// What a step reads first of the player it draws, asked for ahead.
void Prefetch(const PopulationStore& s, const FreshPayoffs& fresh, int x) {
  __builtin_prefetch(&s.genome[Current][x]);
  __builtin_prefetch(&s.memory.meetingsSoFar[x]);
  if (!s.memory.table.empty()) __builtin_prefetch(&s.memory.table[s.memory.TableRow(x, 1)]);
  __builtin_prefetch(fresh.Scores() + static_cast<size_t>(x) * FreshPayoffs::ScoreStride());
  if (!s.run.decisions.empty()) __builtin_prefetch(&s.run.decisions[x], 1);
  __builtin_prefetch(&s.run.modelChoice[x], 1);
}

// What a Fermi step reads of the neighbour its draw `pick` likely names (among x's partners of
// the first iteration), asked for once x's meeting table has come from memory (or is worked
// out).
void PrefetchDrawnNeighbour(const PopulationStore& s, const FreshPayoffs& fresh, int x, float pick) {
  const GenerationMemory& m = s.memory;
  const int written = std::min(m.neighbours, static_cast<int>(m.meetingsSoFar[x]));
  if (written <= 0) return;
  const int y = m.TablePartner(x, std::min(static_cast<int>(pick * static_cast<float>(written)), written - 1) + 1);
  if (y < 1 || y > s.playerCount) return;
  __builtin_prefetch(&s.genome[Current][y]);
  __builtin_prefetch(fresh.Scores() + static_cast<size_t>(y) * FreshPayoffs::ScoreStride(), 1);
}

// The N steps. Without mutations every step makes the same number of draws, so they can all
// be drawn first, in the same order, and each step's player asked for from memory a few steps
// ahead: the same steps, faster.
void PlayElementarySteps(PopulationStore& s, FreshPayoffs& fresh, const EngineObservers& observers) {
  const int n = s.playerCount;
  if (s.settings.options.mutationsOn) {
    for (int step = 0; step < n; ++step) UpdateOnePlayer(s, fresh, observers);
    return;
  }
  constexpr int kAhead = 16;
  const int perStep = 1 + DrawsPerPlayer(s.settings.transitionRule);
  thread_local std::vector<float> draws;
  draws.resize(static_cast<size_t>(n) * perStep);
  for (float& u : draws) u = Uniform(s.random);
  for (int step = 0; step < n; ++step) {
    if (step + kAhead < n) Prefetch(s, fresh, PlayerDrawn(draws[static_cast<size_t>(step + kAhead) * perStep], n));
    if (s.settings.transitionRule == TransitionRule::kFermi && step + kAhead / 2 < n) {
      const float* ahead = &draws[static_cast<size_t>(step + kAhead / 2) * perStep];
      PrefetchDrawnNeighbour(s, fresh, PlayerDrawn(ahead[0], n), ahead[1]);
    }
    UpdateOnePlayer(s, fresh, observers, &draws[static_cast<size_t>(step) * perStep]);
  }
}

}  // namespace

int UpdateOnePlayer(PopulationStore& s, FreshPayoffs& fresh, const EngineObservers& observers, const float* drawn) {
  const auto next = [&s, &drawn] { return drawn ? *drawn++ : Uniform(s.random); };
  const int x = PlayerDrawn(next(), s.playerCount);
  const TransitionRule rule = s.settings.transitionRule;
  float draws[2] = {};
  const int ruleDraws = DrawsPerPlayer(rule);
  for (int i = 0; i < ruleDraws; ++i) draws[i] = next();
  if (s.genome[Current][x].searchByte >= kFrozenSearchByte) {
    s.run.modelChoice[x] = -1;
    return x;
  }
  const CopyCandidates candidates = FindCopyCandidates(s, x);
  // The scores the rule reads, played afresh now.
  fresh.Score(s, x);
  if (rule == TransitionRule::kFermi) {
    if (const int drawn = FermiNeighbour(candidates, draws[0])) fresh.Score(s, drawn);
  } else {
    for (int i = 0; i < candidates.count; ++i) fresh.Score(s, candidates.player[i]);
  }
  const int model = ChosenModel(s, x, rule, candidates, {fresh.Scores(), FreshPayoffs::ScoreStride()}, draws);
  s.run.modelChoice[x] = model;
  const bool mutates =
      model > 0 && s.settings.options.mutationsOn && Uniform(s.random) < s.parameters.mutationFrequency;
  if (model == x && !mutates) return x;
  const Genome before = s.genome[Current][x];
  if (model == 0)
    MakeEmpty(s, x);
  else if (model != x)
    CopyGenome(s, model, x, TakesBugColour(s, x, Current), Current);
  if (mutates) Mutate(s, x, observers);
  if (!(s.genome[Current][x] == before)) fresh.Changed(s, x);
  return x;
}

void RunSequentialGeneration(PopulationStore& s, const EngineObservers& observers) {
  SimulationObserver* follower = observers.simulation;
  if (follower) follower->GenerationStarting();
  s.run.outToday.assign(s.playerCount + 1, 0);
  const uint8_t code = s.settings.neighbourhoodInForce;
  if (code & kRandomNeighboursBit) {
    DrawRandomNeighbours(s, code);
    if (follower) follower->NeighboursChanged();
  }
  for (int p = 1; p <= s.playerCount; ++p) {
    SnapshotPlayer(s, p);
    s.run.modelChoice[p] = s.genome[Current][p].searchByte >= kFrozenSearchByte ? -1 : p;
  }
  StartDecisions(s.run.decisions, s.playerCount, s.settings.transitionRule);
  // Kept from one generation to the next for what it worked out of the flat functions.
  thread_local FreshPayoffs fresh(s);
  fresh.Renew(s);
  KeepOpeningPlays(s, fresh);
  const bool viewMutations = s.settings.options.viewMutations;
  if (viewMutations) {
    s.run.loggedMutationCount = 0;
    if (follower) follower->MutationLogCleared();
  }
  PlayElementarySteps(s, fresh, observers);
  RecordCooperationSamples(s);
  if (viewMutations && follower) follower->MutationLogCompleted();
  if (follower) follower->GenerationPlayed();
}

}  // namespace zorlan
