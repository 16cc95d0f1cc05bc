#include "generation_threads.h"

#include <condition_variable>
#include <mutex>

#include "engine/worker_pool.h"

namespace zorlan {

namespace {

std::mutex gate;
std::condition_variable turn;
int onOwnThread = 0;     // runs on their own thread under way
bool sharedRun = false;  // a run sharing its generations among threads under way
int sharedWaiting = 0;   // runs waiting to share theirs

}  // namespace

ThreadsPass::ThreadsPass(int threads, int players) : shared_(threads > 1 && players >= kPlayersSharedAmongThreads) {
  if (!shared_) threads = 1;
  std::unique_lock lock(gate);
  if (shared_) {
    ++sharedWaiting;
    turn.wait(lock, [] { return !sharedRun && onOwnThread == 0; });
    --sharedWaiting;
    sharedRun = true;
  } else {
    turn.wait(lock, [] { return !sharedRun && sharedWaiting == 0; });
    ++onOwnThread;
  }
  // Only the first run in changes the setting: nobody plays meanwhile.
  if (GenerationThreads() != threads) SetGenerationThreads(threads);
}

WorldSetUp PrepareOnOwnThread(PopulationStore& s, const RunOptions& o) {
  const ThreadsPass pass(1, 0);
  return PrepareRun(s, o);
}

ThreadsPass::~ThreadsPass() {
  {
    const std::lock_guard lock(gate);
    if (shared_)
      sharedRun = false;
    else
      --onOwnThread;
  }
  turn.notify_all();
}

}  // namespace zorlan
