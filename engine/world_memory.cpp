#include "engine/world_memory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/generation.h"
#include "engine/neighbourhoods.h"
#include "engine/worker_pool.h"

namespace zorlan {

namespace {

std::string Gigabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

}  // namespace

RunShape NextRunShape(const Settings& settings) {
  const int iterations = settings.nextIterations;
  return {settings.neighbourCount, iterations * settings.repeatReserve, iterations * settings.neighbourCount,
          !RandomSlots(settings.neighbourhoodSelected).empty()};
}

namespace {

// The plan's bytes a player: roles, the index of the decision profile and the profile (at worst
// everybody's differs); the first iteration's trades (K / 2 visits a player), the kept
// pairing's entrepreneurs; the threads' order of the trades and, while the pairing is worked
// out, the trades' new order; below the size shared among threads, the trades located.
uint64_t PlanBytesAPlayer(int64_t players, const RunShape& run) {
  const uint64_t located = players < kPlayersSharedAmongThreads ? sizeof(LocatedTrade) : 0;
  return 1 + sizeof(uint32_t) + sizeof(DecisionProfile) +
         run.neighbours / 2 * (2 * sizeof(TradeMeeting) + sizeof(int32_t) + located) + 1;
}

}  // namespace

uint64_t PlanBytes(int64_t players, const RunShape& run) {
  return run.neighbours > 0 ? static_cast<uint64_t>(players + 1) * PlanBytesAPlayer(players, run) : 0;
}

uint64_t WorldBytes(int64_t players, const RunShape& run, bool latticeNeighbours) {
  const uint64_t k = run.neighbours, l = run.pairLength, m = run.meetings;
  // The store: both genome slots, both entrepreneur flags and the lattice's, the lattice's and
  // the world's entrepreneur neighbours, the model choices and OutToday.
  const uint64_t store = 2 * sizeof(Genome) + 3 + (latticeNeighbours ? 2 : 0) * sizeof(SlotRow) + sizeof(PlayerIndex) + 1;
  const uint64_t plan = PlanBytesAPlayer(players, run);
  // A record holds at most L entries and each move goes into one record: the records of a
  // player hold at most min(M, K x L) entries.
  const uint64_t records = std::min(m, k * l) * sizeof(SumPair);
  // The generation memory: counters, scores and self-games, the layout (where a player's block
  // and moves start, each record's room and count, the roles it was worked out for), the
  // history and the moves, the records.
  const uint64_t memory = 2 + 2 * sizeof(float) + 1 + 2 * sizeof(int32_t) + (k + 1) * 2 + 1 +
                          m * (sizeof(SumPair) + sizeof(MoveEntry)) + (l > 0 ? records : 0);
  // Random neighbours drawn into lists: the lists and the meeting table kept (a torus's are
  // worked out as read).
  const uint64_t lists = run.keptLists ? sizeof(SlotRow) + k * sizeof(TableEntry) : 0;
  return static_cast<uint64_t>(players + 1) * (k > 0 ? plan + memory + lists : store);
}

std::optional<uint64_t> AvailableBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name;
    uint64_t kilobytes = 0;
    if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes * 1024;
  }
  return std::nullopt;
}

std::optional<std::string> MemoryRefusal(int64_t players, const RunShape& run, std::optional<uint64_t> available,
                                         bool latticeNeighbours) {
  const uint64_t needed = WorldBytes(players, run, latticeNeighbours);
  if (!available || needed <= *available) return std::nullopt;
  return "a world of " + std::to_string(players) + " players would need about " + Gigabytes(needed) +
         (run.neighbours > 0 ? " with " + std::to_string(run.neighbours) + " neighbours and " +
                                   std::to_string(run.meetings) + " meetings a generation"
                             : std::string()) +
         ", more than the " + Gigabytes(*available) + " this machine has free";
}

}  // namespace zorlan
