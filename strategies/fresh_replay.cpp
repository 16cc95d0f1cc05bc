#include "strategies/fresh_replay.h"

#include <algorithm>

#include "engine/fresh_payoff.h"
#include "engine/neighbour_lists.h"
#include "engine/neighbourhoods.h"

namespace zorlan {

namespace {

class MeetingsTold : public SimulationObserver {
 public:
  void SelectedPlayerMet(const SelectedMeeting& meeting) override { told.push_back(meeting); }
  std::vector<SelectedMeeting> told;
};

// p and its partners alone, with the genomes and roles that played: numbered in the order of
// their numbers in s (0 staying 0), so that p's meetings come in the same order and the same
// roles. Only p's list is kept: a play reads no other.
struct PlayersAlone {
  PopulationStore store;
  int p = 0;
};

PlayersAlone AloneWithPartners(const PopulationStore& s, int p) {
  const std::vector<int> slots = PlayedSlots(s.settings.neighbourhoodInForce);
  const SlotRow list = NeighbourLists(s).Row(p);
  std::vector<int> players{0, p};
  for (int k : slots) {
    players.push_back(list[k]);
    players.push_back(list[k + 12]);
  }
  std::sort(players.begin(), players.end());
  players.erase(std::unique(players.begin(), players.end()), players.end());
  const auto local = [&players](int q) {
    return static_cast<PlayerIndex>(std::lower_bound(players.begin(), players.end(), q) - players.begin());
  };
  PlayersAlone alone;
  PopulationStore& a = alone.store;
  a.worldRows = s.worldRows;
  a.worldColumns = s.worldColumns;
  a.settings = s.settings;
  a.analysis = s.analysis;
  a.parameters = s.parameters;
  a.playerCount = static_cast<PlayerIndex>(players.size() - 1);
  AllocatePopulation(a, a.playerCount);
  a.neighbourList.assign(players.size(), SlotRow{});  // p's alone, numbered here
  a.entrepreneurFlag[Current].assign(players.size(), 0);
  for (size_t l = 1; l < players.size(); ++l) {
    a.genome[Current][l] = s.genome[Previous][players[l]];
    a.entrepreneurFlag[Current][l] = IsEntrepreneur(s, Previous, players[l]) ? 1 : 0;
  }
  alone.p = local(p);
  SlotRow& row = a.neighbourList[alone.p];
  for (int k : slots) {
    row[k] = local(list[k]);
    row[k + 12] = local(list[k + 12]);
  }
  return alone;
}

}  // namespace

std::vector<SelectedMeeting> ReplayedFreshMeetings(const PopulationStore& s, int p) {
  const PlayersAlone alone = AloneWithPartners(s, p);
  FreshPayoffs fresh(alone.store, false);
  MeetingsTold meetings;
  fresh.PlayTelling(alone.store, alone.p, meetings);
  return meetings.told;
}

}  // namespace zorlan
