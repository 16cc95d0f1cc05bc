#pragma once
// The threads a generation is shared among are one setting and one pool for the whole process,
// which worlds played from several Python threads at once would contend for. A pass holds them
// for a world's run: a world that shares its generations among several threads has them to
// itself, while the worlds that play on their own thread (and the sweeps, which play every run
// on one) go on side by side. A world waiting for the threads lets no newcomer in first, so it
// is not held back for ever.

namespace zorlan {

class ThreadsPass {
 public:
  // Waits until a run of `threads` may start, then sets the generation threads to it.
  explicit ThreadsPass(int threads);
  ~ThreadsPass();
  ThreadsPass(const ThreadsPass&) = delete;
  ThreadsPass& operator=(const ThreadsPass&) = delete;

 private:
  bool shared_;  // several threads, held alone
};

}  // namespace zorlan
