#include "engine/generation.h"

#include <algorithm>

#include "engine/cooperation_history.h"
#include "engine/meeting.h"
#include "engine/neighbourhoods.h"
#include "engine/transition_rules.h"
#include "strategies/mutation.h"

namespace zorlan {
namespace {

constexpr int16_t kRepeatFlag = 2048;

struct PairRecords {
  int mine, partners;
};

// The pair records i and q use for each other at their meetings mi and mq of iteration t.
// In the first iteration a partner met before shares the records of that first meeting.
PairRecords ChoosePairRecords(GenerationMemory& m, int i, int q, int mi, int mq, int t) {
  const int k = m.neighbours;
  if (t >= 1) return {m.MeetingTable(i, mi - t * k, 1), m.MeetingTable(q, mq - t * k, 1)};
  PairRecords records{mi, mq};
  int16_t flag = 0;
  for (int j = 1; j < mi; ++j)
    if (m.MeetingTable(i, j, 0) == q) {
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

bool MayPlay(const PopulationStore& s, int p) {
  return s.genome[Current][p].searchByte < 24 && s.run.outToday[p] == 0;
}

void ComputeComparisonScores(PopulationStore& s) {
  GenerationMemory& m = s.memory;
  const float neighbours = static_cast<float>(s.settings.neighbourCount);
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
  for (int k : PlayedSlots(s.settings.neighbourhoodInForce)) {
    for (int i = 1; i <= s.playerCount; ++i) {
      const int q = s.neighbourList[i][k];
      const int mi = ++m.MoveCounter(i, -1);
      const int mq = ++m.MoveCounter(q, -1);
      const PairRecords records = ChoosePairRecords(m, i, q, mi, mq, t);
      m.MeetingLog(i, mi, 4) = static_cast<int16_t>(mq);
      m.MeetingLog(q, mq, 4) = static_cast<int16_t>(mi);
      const bool iLeads = IsEntrepreneur(s, Current, i);
      if (!MayPlay(s, i) || !MayPlay(s, q) || iLeads == IsEntrepreneur(s, Current, q)) continue;
      const int e = iLeads ? i : q, c = iLeads ? q : i;
      const uint8_t out = PlayMeeting(s, e, c, iLeads ? records.mine : records.partners,
                                      iLeads ? records.partners : records.mine, observers);
      s.run.outToday[e] = out & kPlayer1OutToday;
      s.run.outToday[c] = (out & kPlayer2OutToday) != 0;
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
