#pragma once
// The threads a generation is shared among are one setting and one pool for the whole process,
// which worlds played from several Python threads at once would contend for. A pass holds them
// for a world's run or a sweep: a run that shares its generations among several threads has
// them to itself, while the runs that play on their own thread (a sweep's of several runs at
// once among them) go on side by side. A run waiting for the threads lets no newcomer in first,
// so it is not held back for ever.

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
