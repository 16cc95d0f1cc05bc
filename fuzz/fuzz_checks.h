#pragma once
// What a fuzz target demands of a reader; a broken demand ends the run as a crash.
#include <cstdio>
#include <cstdlib>

#include "engine/generation.h"

namespace zorlan {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// A run started on the timer, two generations, stopped.
inline void RunTwoGenerations(PopulationStore& s) { RunGenerations(s, 2, kNoObservers); }

}  // namespace zorlan
