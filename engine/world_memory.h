#pragma once
// What a world's memory comes to, worked out before anything is allocated, so that a world the
// machine cannot hold is refused with a message rather than failing half-way.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/population_store.h"

namespace zorlan {

// The run's shape that the generation memory depends on: K neighbours met per iteration, L
// entries of a pair record, M meetings a generation, and whether the store keeps neighbour
// lists to draw random neighbours into (and the generation memory its meeting table). All 0:
// the world alone, before any run.
struct RunShape {
  int neighbours = 0;
  int pairLength = 0;
  int meetings = 0;
  bool keptLists = false;
};

// The shape of the run the next start freezes from the settings as they stand.
RunShape NextRunShape(const Settings& settings);
// The bytes of the store of N players (with the lattice neighbours of a world that has
// entrepreneurs when `latticeNeighbours`) or, for a run's shape, of the generation memory and
// plan laid out for its worst case (every player plays M moves with K partners and has a
// decision profile of its own) and of the neighbour lists it keeps.
uint64_t WorldBytes(int64_t players, const RunShape& run, bool latticeNeighbours = true);
// Of those bytes for a run's shape, the plan's: what the generation keeps of its own besides the
// store (roles, decision profiles, the trades and their orders).
uint64_t PlanBytes(int64_t players, const RunShape& run);
// The memory the machine can give now (the kernel's estimate of available memory); none where
// it cannot be told.
std::optional<uint64_t> AvailableBytes();
// Why a world of `players` (run all 0) or a run of `run` on it cannot be held in `available`
// bytes; none when it can or the available memory is not known.
std::optional<std::string> MemoryRefusal(int64_t players, const RunShape& run, std::optional<uint64_t> available,
                                         bool latticeNeighbours = true);

}  // namespace zorlan
