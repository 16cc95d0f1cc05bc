#pragma once
// The runner's command line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/population_store.h"

namespace zorlan {

struct RunOptions {
  std::optional<uint32_t> seed;            // fixed seed; the clock without it
  std::string world;                       // a world file to start from; else a new world
  bool resume = false;                     // go on with the run of `world` from its "[Semilla]" section
  LatticeShape lattice;                    // the new world's entrepreneur lattice
  bool fillPortions = false;               // fill the new world by the library's shares
  // Overrides, as a user would set them before pressing start.
  std::optional<int> game;                      // catalogue index 0..7
  std::optional<std::array<float, 8>> payoffs;  // T1, R1, P1, S1, T2, R2, P2, S2
  std::optional<int> rule;                      // 0 Maxi Max, 1 Replicator Dynamics, 2 Best Strategy
  std::optional<int> sum;                       // 0 Total, 1 per move played, 2 per neighbour
  std::optional<bool> mutations, completeMutation, fontColourAlways, successive, keepBackColour, copyLook,
      sameNeighbours, play0or1, viewMutations;
  std::optional<int> neighbourhood;  // type 0..14
  std::optional<int> reserve;        // 1..24
  std::optional<int> iterations;     // 1..8
  std::optional<int> indices;        // bit 0 Ci, bit 1 Ei, bit 2 Si
  std::optional<std::array<float, 3>> thresholds;
  std::optional<float> mutationFrequency;
  std::optional<int> checkPeriod;
  int generations = 100;
  std::string save, history, stats;  // outputs; empty = not written
  bool quiet = false;
};

struct ParsedCommandLine {
  std::optional<RunOptions> options;  // empty when the program ends at once
  int exitCode = 0;                   // then: 0 after --help, 2 for a bad argument
  std::string message;                // the help text, or the one-line error
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace zorlan
