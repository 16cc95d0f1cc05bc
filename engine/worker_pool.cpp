#include "engine/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zorlan {

namespace {

// One turn of a wait: a few pauses, then the core offered to whatever else may run on it, such
// as a thread of the pool that the system held back on a busy machine, which the others wait for.
void WaitTurn(int turn) {
#if defined(__x86_64__) || defined(__i386__)
  if (turn < 256) {
    __builtin_ia32_pause();
    return;
  }
#endif
  std::this_thread::yield();
}

// One job at a time, numbered: its ranges are claimed by number, so that a worker late for a
// job can claim nothing of the next one, and nobody waits for a worker that claimed nothing.
class Pool {
 public:
  explicit Pool(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Serve(); });
  }
  ~Pool() {
    stop_.store(true);
    epoch_.fetch_add(1);
    Wake();
    for (std::thread& t : threads_) t.join();
  }
  int Threads() const { return static_cast<int>(threads_.size()) + 1; }

  void Run(void (*body)(void*, int, int), void* context, int count, int chunk) {
    const uint64_t job = epoch_.load() + 1;
    body_.store(body, std::memory_order_relaxed);
    context_.store(context, std::memory_order_relaxed);
    count_.store(count, std::memory_order_relaxed);
    chunk_.store(chunk, std::memory_order_relaxed);
    const int chunks = (count + chunk - 1) / chunk;
    chunks_.store(chunks, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    next_.store(job << 32);
    epoch_.store(job);
    if (sleepers_.load() > 0) Wake();
    Work(job);
    for (int turn = 0; done_.load(std::memory_order_acquire) < chunks; ++turn) WaitTurn(turn);
  }

 private:
  // Claims and works ranges of job `job` while it has some left.
  void Work(uint64_t job) {
    const auto body = body_.load(std::memory_order_relaxed);
    void* const context = context_.load(std::memory_order_relaxed);
    const int count = count_.load(std::memory_order_relaxed), chunk = chunk_.load(std::memory_order_relaxed);
    const int chunks = chunks_.load(std::memory_order_relaxed);
    for (uint64_t claim = next_.load();;) {
      if (claim >> 32 != job || static_cast<int>(claim & 0xffffffff) >= chunks) return;
      if (!next_.compare_exchange_weak(claim, claim + 1)) continue;
      const int i = static_cast<int>(claim & 0xffffffff);
      body(context, i * chunk, std::min(count, (i + 1) * chunk));
      done_.fetch_add(1, std::memory_order_release);
      claim = next_.load();
    }
  }

  void Wake() {
    const std::lock_guard<std::mutex> lock(sleep_);
    woken_.notify_all();
  }

  void Serve() {
    uint64_t seen = epoch_.load();
    while (true) {
      // A spin first: a generation hands out many small jobs one after the other; then sleep.
      for (int turn = 0; turn < (1 << 12) && epoch_.load(std::memory_order_relaxed) == seen; ++turn) WaitTurn(turn);
      if (epoch_.load() == seen) {
        // A sleeper counted before it looks at the epoch again: whoever moves the epoch on
        // either finds it counted and wakes it, or is seen to have moved it. A worker started
        // after the pool began to close saw the closing epoch first: it looks at stop_ too.
        std::unique_lock<std::mutex> lock(sleep_);
        sleepers_.fetch_add(1);
        woken_.wait(lock, [&] { return epoch_.load() != seen || stop_.load(); });
        sleepers_.fetch_sub(1);
      }
      seen = epoch_.load();
      if (stop_.load()) return;
      Work(seen);
    }
  }

  std::vector<std::thread> threads_;
  std::atomic<uint64_t> epoch_{0};
  std::atomic<uint64_t> next_{0};  // the job's number, then the next range to claim
  std::atomic<void (*)(void*, int, int)> body_{nullptr};
  std::atomic<void*> context_{nullptr};
  std::atomic<int> count_{0}, chunk_{1}, chunks_{0}, done_{0};
  std::atomic<int> sleepers_{0};
  std::mutex sleep_;
  std::condition_variable woken_;
  std::atomic<bool> stop_{false};
};

int threadsWanted = 1;
std::unique_ptr<Pool> pool;
thread_local int aloneScopes = 0;  // CallingThreadOnly scopes with `alone` this thread is in

}  // namespace

void SetGenerationThreads(int threads) {
  threadsWanted = std::max(1, threads);
  if (pool && pool->Threads() != threadsWanted) pool.reset();
}

int GenerationThreads() { return threadsWanted; }

CallingThreadOnly::CallingThreadOnly(bool alone) : alone_(alone) { aloneScopes += alone_ ? 1 : 0; }
CallingThreadOnly::~CallingThreadOnly() { aloneScopes -= alone_ ? 1 : 0; }

void ForEachRange(int count, int grain, void (*body)(void*, int, int), void* context) {
  if (count <= 0) return;
  const int threads = threadsWanted;
  if (threads == 1 || aloneScopes > 0 || count < 2 * grain) {
    body(context, 0, count);
    return;
  }
  if (!pool) pool = std::make_unique<Pool>(threads - 1);
  // A few ranges per thread, so that a slow thread holds up the others little.
  pool->Run(body, context, count, std::max(grain, (count + 4 * threads - 1) / (4 * threads)));
}

}  // namespace zorlan
