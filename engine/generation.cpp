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

// What decides whether a pair plays, fixed for the whole generation.
std::vector<uint8_t> PlayerRoles(const PopulationStore& s) {
  std::vector<uint8_t> roles(s.playerCount + 1, 0);
  for (int p = 1; p <= s.playerCount; ++p)
    roles[p] = static_cast<uint8_t>((IsEntrepreneur(s, Current, p) ? kEntrepreneurRole : 0) |
                                    (s.genome[Current][p].searchByte < 24 ? kInMeetingsRole : 0));
  return roles;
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

void RunIteration(PopulationStore& s, int t, const EngineObservers& observers) {
  GenerationMemory& m = s.memory;
  const std::vector<uint8_t> roles = PlayerRoles(s);
  const int n = s.playerCount, row = m.RowLength();
  // Held in locals: the counters are bytes, and every byte written could otherwise change
  // what the compiler must read back through the store.
  uint8_t* const meetingsSoFar = m.MoveCounterRow(-1);
  const int16_t* const recordIndex = m.MeetingTableRow(0, 1);
  const int earlier = t * m.neighbours;  // later iterations repeat the first one's records
  int16_t* const partnerMeeting = m.MeetingLogRow(0, 4);
  uint8_t* const outToday = s.run.outToday.data();
  const SlotRow* const lists = s.neighbourList.data();
  const uint8_t code = s.settings.neighbourhoodInForce;
  // The 24 cells around a player are distinct on a world of at least 5 x 5.
  const bool repeatsPossible = !RandomSlots(code).empty() || s.worldRows < 5 || s.worldColumns < 5;
  for (int k : PlayedSlots(code)) {
    for (int i = 1; i <= n; ++i) {
      const int q = lists[i][k];
      const int mi = ++meetingsSoFar[i];
      const int mq = ++meetingsSoFar[q];
      const PairRecords first = t == 0 ? FirstIterationRecords(m, i, q, mi, mq, repeatsPossible) : PairRecords{};
      partnerMeeting[mi * row + i] = static_cast<int16_t>(mq);
      partnerMeeting[mq * row + q] = static_cast<int16_t>(mi);
      const uint8_t ri = roles[i], rq = roles[q];
      if (!(ri & rq & kInMeetingsRole) || ((ri ^ rq) & kEntrepreneurRole) == 0 || outToday[i] || outToday[q]) continue;
      const PairRecords records =
          t == 0 ? first : PairRecords{recordIndex[(mi - earlier) * row + i], recordIndex[(mq - earlier) * row + q]};
      const bool iLeads = (ri & kEntrepreneurRole) != 0;
      const int e = iLeads ? i : q, c = iLeads ? q : i;
      const uint8_t out = PlayMeeting(s, e, c, iLeads ? records.mine : records.partners,
                                      iLeads ? records.partners : records.mine, observers);
      outToday[e] = out & kPlayer1OutToday;
      outToday[c] = (out & kPlayer2OutToday) != 0;
    }
  }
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
  SimulationObserver* window = observers.simulation;
  if (window) window->ClearResults();
  s.run.outToday.assign(s.playerCount + 1, 0);
  const uint8_t code = s.settings.neighbourhoodInForce;
  if (code & kRandomNeighboursBit) {
    DrawRandomNeighbours(s, code);
    if (window) window->RefreshPanel();
  }
  for (int t = 0; t < s.settings.iterations; ++t) {
    s.run.iteration = static_cast<uint8_t>(t);
    RunIteration(s, t, observers);
  }
  ComputeComparisonScores(s);
  ApplyTransitionRule(s);
  const bool viewMutations = s.settings.options.viewMutations;
  if (viewMutations) {
    s.run.loggedMutationCount = 0;
    if (window) window->ClearMutationLog();
  }
  ResetCooperationSums(s);
  ApplyModels(s, observers);
  RecordCooperationHistory(s);
  if (viewMutations && window) window->ShowMutations();
  if (window) window->DrawBoard();
}

}  // namespace zorlan
