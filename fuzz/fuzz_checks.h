#pragma once
// What a fuzz target demands of a reader; a broken demand ends the run as a crash.
#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include "engine/run_control.h"
#include "engine/startup.h"
#include "files/file_problem.h"

namespace zorlan {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// The store as the program starts, in the reproducible mode of the random generator.
inline const PopulationStore& StartUp() {
  static const PopulationStore s = StartUpStore(1);
  return s;
}

// A message about a file carries none of its control characters and quotes only a little of it.
inline void RequireSafeMessage(const FileProblem& problem) {
  const std::string text = Describe(problem);
  Require(!problem.what.empty(), "a problem without words");
  Require(std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
          "a message holds a control character");
  Require(text.size() < problem.file.size() + 400, "a message quotes too much of its file");
}

// A run started on the timer, two generations, stopped.
inline void RunTwoGenerations(PopulationStore& s) { RunGenerations(s, 2, kNoObservers); }

}  // namespace zorlan
