#include "engine/generation.h"

#include <vector>

#include "engine/cooperation_history.h"
#include "engine/meeting.h"
#include "engine/neighbourhoods.h"
#include "engine/transition_rules.h"
#include "strategies/mutation.h"

namespace zorlan {
namespace {

constexpr int16_t kRepeatFlag = 2048;
constexpr uint8_t kEntrepreneurRole = 1;
constexpr uint8_t kInMeetingsRole = 2;  // SearchByte below 24

struct PairRecords {
  int mine, partners;
};

// In the first iteration a partner met before shares the records of that first meeting;
// writes both players' MeetingTable entries. Only random slots can bring a partner twice.
PairRecords FirstIterationRecords(GenerationMemory& m, int i, int q, int mi, int mq, bool repeatsPossible) {
  PairRecords records{mi, mq};
  int16_t flag = 0;
  const int16_t* const partners = m.MeetingTableRow(0, 0);
  const int row = m.RowLength();
  for (int j = 1; repeatsPossible && j < mi; ++j)
    if (partners[j * row + i] == q) {
      flag = kRepeatFlag;
      records = {m.MeetingTable(i, j, 1), m.MeetingTable(q, m.MeetingLog(i, j, 4), 1)};
      break;
    }
  m.MeetingTable(i, mi, 0) = static_cast<int16_t>(q + flag);
  m.MeetingTable(i, mi, 1) = static_cast<int16_t>(records.mine);
  m.MeetingTable(q, mq, 0) = static_cast<int16_t>(i + flag);
  m.MeetingTable(q, mq, 1) = static_cast<int16_t>(records.partners);
  return records;
}

bool CanPlay(uint8_t ri, uint8_t rq) { return (ri & rq & kInMeetingsRole) && ((ri ^ rq) & kEntrepreneurRole); }

// Counts the first iteration's meetings, writes their MeetingTable and MeetingLog [4] entries
// and lists the pairs that can play.
void MeetFirstIteration(PopulationStore& s, GenerationPlan& plan) {
  GenerationMemory& m = s.memory;
  const int n = s.playerCount, row = m.RowLength();
  // Held in locals: the counters are bytes, and every byte written could otherwise change
  // what the compiler must read back through the store.
  uint8_t* const meetingsSoFar = m.MoveCounterRow(-1);
  int16_t* const partnerMeeting = m.MeetingLogRow(0, 4);
  const uint8_t* const roles = plan.roles.data();
  const SlotRow* const lists = s.neighbourList.data();
  const uint8_t code = s.settings.neighbourhoodInForce;
  // The 24 cells around a player are distinct on a world of at least 5 x 5.
  const bool repeatsPossible = !RandomSlots(code).empty() || s.worldRows < 5 || s.worldColumns < 5;
  plan.firstMeetings.clear();
  for (int k : PlayedSlots(code)) {
    for (int i = 1; i <= n; ++i) {
      const int q = lists[i][k];
      const int mi = ++meetingsSoFar[i];
      const int mq = ++meetingsSoFar[q];
      const PairRecords records = FirstIterationRecords(m, i, q, mi, mq, repeatsPossible);
      partnerMeeting[mi * row + i] = static_cast<int16_t>(mq);
      partnerMeeting[mq * row + q] = static_cast<int16_t>(mi);
      if (!CanPlay(roles[i], roles[q])) continue;
      const float si = Similarity(s.genome[Current][i], s.genome[Current][q]);
      if (roles[i] & kEntrepreneurRole)
        plan.firstMeetings.push_back({i, q, records.mine, records.partners, mi, mq, si});
      else
        plan.firstMeetings.push_back({q, i, records.partners, records.mine, mq, mi, si});
    }
  }
}

// A later iteration t counts and logs what the first one did, t x K meetings on.
void CountLaterIteration(GenerationMemory& m, int t) {
  const int n = m.players, k = m.neighbours, row = m.RowLength();
  const int later = t * k;
  uint8_t* const meetingsSoFar = m.MoveCounterRow(-1);
  int16_t* const partnerMeeting = m.MeetingLogRow(0, 4);
  for (int j = 1; j <= k; ++j) {
    const int16_t* const first = partnerMeeting + j * row;
    int16_t* const now = partnerMeeting + (later + j) * row;
    for (int p = 1; p <= n; ++p) now[p] = static_cast<int16_t>(first[p] + later);
  }
  for (int p = 1; p <= n; ++p) meetingsSoFar[p] = static_cast<uint8_t>(meetingsSoFar[p] + k);
}

// Plays the first iteration's pairs in their order, t x K meetings on; a player out today
// plays no more.
void PlayIteration(PopulationStore& s, int t, const GenerationPlan& plan, const EngineObservers& observers) {
  uint8_t* const outToday = s.run.outToday.data();
  const int later = t * s.memory.neighbours;
  for (const MeetingPair& first : plan.firstMeetings) {
    if (outToday[first.e] || outToday[first.c]) continue;
    const MeetingPair pair{first.e, first.c, first.re, first.rc, first.me + later, first.mc + later, first.si};
    const uint8_t out = PlayMeeting(s, pair, plan.profiles[pair.e], plan.profiles[pair.c], observers);
    outToday[pair.e] = out & kPlayer1OutToday;
    outToday[pair.c] = (out & kPlayer2OutToday) != 0;
  }
}

void ComputeComparisonScores(PopulationStore& s) {
  GenerationMemory& m = s.memory;
  const float neighbours = static_cast<float>(m.neighbours);  // K of the run
  for (int p = 1; p <= s.playerCount; ++p) {
    const float total = m.Score(p, 0);
    switch (s.settings.payoffSumMode) {
      case 1: m.Score(p, 1) = total; break;
      case 2:
        if (m.MoveCounter(p, 0) > 0) m.Score(p, 1) = total / static_cast<float>(m.MoveCounter(p, 0));
        break;
      default: m.Score(p, 1) = total / neighbours; break;
    }
  }
}

bool TakesBugColour(const PopulationStore& s, int p) {
  const Genome& before = s.genome[Previous][p];
  return before.searchByte == kEmptyCellByte || (s.settings.options.copyLook && (before.uncerCopy & kCopyLookBit));
}

}  // namespace

GenerationPlan PlanGeneration(const PopulationStore& s) {
  GenerationPlan plan;
  plan.roles.assign(s.playerCount + 1, 0);
  plan.profiles.resize(s.playerCount + 1);
  for (int p = 1; p <= s.playerCount; ++p) {
    const Genome& g = s.genome[Current][p];
    plan.roles[p] = static_cast<uint8_t>((IsEntrepreneur(s, Current, p) ? kEntrepreneurRole : 0) |
                                         (g.searchByte < 24 ? kInMeetingsRole : 0));
    if (plan.roles[p] & kInMeetingsRole) plan.profiles[p] = ProfileOf(g);
  }
  return plan;
}

void RunIteration(PopulationStore& s, int t, GenerationPlan& plan, const EngineObservers& observers) {
  if (t == 0)
    MeetFirstIteration(s, plan);
  else
    CountLaterIteration(s.memory, t);
  PlayIteration(s, t, plan, observers);
}

void ApplyModels(PopulationStore& s, const EngineObservers& observers) {
  for (int p = 1; p <= s.playerCount; ++p) {
    const int model = s.run.modelChoice[p];
    if (model == 0) {
      MakeEmpty(s, p);
    } else if (model > 0) {
      if (model != p) CopyGenome(s, model, p, TakesBugColour(s, p));
      if (s.settings.options.mutationsOn && Uniform(s.random) < s.parameters.mutationFrequency)
        Mutate(s, p, observers);
    }
    FeedCooperationSums(s, p);
  }
}

void RunGeneration(PopulationStore& s, const EngineObservers& observers) {
  SimulationObserver* follower = observers.simulation;
  if (follower) follower->GenerationStarting();
  s.run.outToday.assign(s.playerCount + 1, 0);
  const uint8_t code = s.settings.neighbourhoodInForce;
  if (code & kRandomNeighboursBit) {
    DrawRandomNeighbours(s, code);
    if (follower) follower->NeighboursChanged();
  }
  GenerationPlan plan = PlanGeneration(s);
  for (int t = 0; t < s.settings.iterations; ++t) {
    s.run.iteration = static_cast<uint8_t>(t);
    RunIteration(s, t, plan, observers);
  }
  ComputeComparisonScores(s);
  ApplyTransitionRule(s);
  const bool viewMutations = s.settings.options.viewMutations;
  if (viewMutations) {
    s.run.loggedMutationCount = 0;
    if (follower) follower->MutationLogCleared();
  }
  ResetCooperationSums(s);
  ApplyModels(s, observers);
  RecordCooperationHistory(s);
  if (viewMutations && follower) follower->MutationLogCompleted();
  if (follower) follower->GenerationPlayed();
}

}  // namespace zorlan
