#pragma once
// The threads a generation is shared among are one setting and one pool for the whole process,
// which worlds played from several Python threads at once would contend for. A pass holds them
// for a world's run or a sweep: a run that shares its generations among several threads has
// them to itself, while the runs that play on their own thread (a sweep's of several runs at
// once among them) go on side by side. A run waiting for the threads lets no newcomer in first,
// so it is not held back for ever.

#include "cli/batch_run.h"

namespace zorlan {

class ThreadsPass {
 public:
  // Waits until a run of `threads` for a world of `players` may start, then sets the generation
  // threads to it; a world too small to share its generations plays on its own thread.
  ThreadsPass(int threads, int players);
  ~ThreadsPass();
  ThreadsPass(const ThreadsPass&) = delete;
  ThreadsPass& operator=(const ThreadsPass&) = delete;

 private:
  bool shared_;  // several threads, held alone
};

// PrepareRun with a pass of one thread: setting a large world up fills its memory on the
// generation threads, which a run sharing its generations may hold.
WorldSetUp PrepareOnOwnThread(PopulationStore& s, const RunOptions& o);

}  // namespace zorlan
