#include "engine/sequential_generation.h"

#include <algorithm>

#include "engine/cooperation_samples.h"
#include "engine/neighbourhoods.h"
#include "engine/transition_rules.h"
#include "engine/update_decision.h"
#include "strategies/mutation.h"

namespace zorlan {

namespace {

// The partner's own number for p's meeting j, which a generation counts in the partner's
// visiting order: two meetings in each played slot, the one of the earlier visitor first.
int PartnerMeetingNumber(const PopulationStore& s, int p, int j, const FreshMeeting& meeting, int slot) {
  const int q = meeting.partner;
  const int pairStart = j / 2 * 2;
  if (meeting.visiting) return pairStart + (p < q ? 1 : 2);  // p is the partner's visitor there
  return pairStart + (s.neighbourList[q][slot + 12] < q ? 2 : 1);
}

// The meeting table of the first iteration, as a generation in lock-step writes it: the
// partners in order, a partner met again sharing its first meeting's record.
void WriteMeetingTable(PopulationStore& s, const FreshPayoffs& fresh, const std::vector<int>& slots) {
  GenerationMemory& m = s.memory;
  const bool mayRepeat = ListsMayRepeat(s);
  for (int p = 1; p <= s.playerCount; ++p) {
    const FreshMeetings meetings = fresh.MeetingsOf(s, p);
    for (int j = 0; j < meetings.count; ++j) {
      TableEntry entry{meetings.meeting[j].partner, static_cast<uint8_t>(j + 1),
                       static_cast<uint8_t>(PartnerMeetingNumber(s, p, j, meetings.meeting[j], slots[j / 2])), false};
      for (int earlier = 1; mayRepeat && earlier <= j; ++earlier) {
        const TableEntry& before = m.MeetingTable(p, earlier);
        if (before.partner == entry.partner && !before.metBefore) {
          entry.record = before.record;
          entry.metBefore = true;
          break;
        }
      }
      m.MeetingTable(p, j + 1) = entry;
    }
  }
}

// Every player's fresh play as the generation finds the world, kept in the memory.
void KeepOpeningPlays(PopulationStore& s, FreshPayoffs& fresh) {
  GenerationMemory& m = s.memory;
  const int n = s.playerCount;
  // The pairing a generation in lock-step keeps is not this memory's.
  m.pairedLists.clear();
  m.pairedEntrepreneurs.clear();
  const std::vector<int> slots = PlayedSlots(s.settings.neighbourhoodInForce);
  const int counted = fresh.Neighbours() * s.settings.iterations;
  std::fill(m.meetingsSoFar.begin() + 1, m.meetingsSoFar.end(), static_cast<uint8_t>(counted));
  WriteMeetingTable(s, fresh, slots);
  MemoryRoom room;
  room.moves.assign(n + 1, 0);
  for (int p = 1; p <= n; ++p) room.moves[p] = fresh.MovesRoom(s, p);
  LayOutGenerationMemory(m, room);
  if (s.settings.options.selfPlay) m.selfGames.assign(n + 1, 0);
  for (int p = 1; p <= n; ++p) {
    const FreshHistory history{m.HistorySums(p), m.Moves(p)};
    const FreshPlay play = fresh.Play(s, p, room.moves[p] > 0 ? &history : nullptr);
    m.movesPlayed[p] = static_cast<uint8_t>(play.moves);
    m.Score(p, 0) = play.total;
    m.Score(p, 1) = play.score;
    if (!m.selfGames.empty()) m.selfGames[p] = static_cast<uint8_t>(play.selfGames);
  }
  ClearUnwritten(m);
}

}  // namespace

int UpdateOnePlayer(PopulationStore& s, FreshPayoffs& fresh, const EngineObservers& observers) {
  const int n = s.playerCount;
  const int x = std::min(static_cast<int>(Uniform(s.random) * static_cast<float>(n)), n - 1) + 1;
  const TransitionRule rule = s.settings.transitionRule;
  float draws[2] = {};
  for (int i = 0; i < DrawsPerPlayer(rule); ++i) draws[i] = Uniform(s.random);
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
  const int model = ChosenModel(s, x, rule, candidates, {fresh.Scores(), 1}, draws);
  s.run.modelChoice[x] = model;
  const Genome before = s.genome[Current][x];
  if (model == 0)
    MakeEmpty(s, x);
  else if (model != x)
    CopyGenome(s, model, x, TakesBugColour(s, x, Current), Current);
  if (model > 0 && s.settings.options.mutationsOn && Uniform(s.random) < s.parameters.mutationFrequency)
    Mutate(s, x, observers);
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
  FreshPayoffs fresh(s);
  KeepOpeningPlays(s, fresh);
  const bool viewMutations = s.settings.options.viewMutations;
  if (viewMutations) {
    s.run.loggedMutationCount = 0;
    if (follower) follower->MutationLogCleared();
  }
  ResetCooperationSums(s);
  for (int p = 1; p <= s.playerCount; ++p) FeedCooperationSums(s, p);
  for (int step = 0; step < s.playerCount; ++step) UpdateOnePlayer(s, fresh, observers);
  RecordCooperationSamples(s);
  if (viewMutations && follower) follower->MutationLogCompleted();
  if (follower) follower->GenerationPlayed();
}

}  // namespace zorlan
