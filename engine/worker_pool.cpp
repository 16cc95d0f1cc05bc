#include "engine/worker_pool.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace zorlan {

namespace {

struct Job {
  void (*body)(void*, int, int);
  void* context;
  int count, chunk, chunks;
  std::atomic<int> next{0};
  std::atomic<int> done{0};

  // Takes ranges until none is left.
  void Work() {
    for (int i; (i = next.fetch_add(1)) < chunks;) {
      body(context, i * chunk, std::min(count, (i + 1) * chunk));
      done.fetch_add(1, std::memory_order_release);
    }
  }
};

// Workers wait for a job by its number; the caller works on it too, then waits until every
// range is done and no worker holds the job any more.
class Pool {
 public:
  explicit Pool(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Serve(); });
  }
  ~Pool() {
    stop_.store(true);
    epoch_.fetch_add(1);
    epoch_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  int Threads() const { return static_cast<int>(threads_.size()) + 1; }

  void Run(Job& job) {
    job_.store(&job);
    epoch_.fetch_add(1);
    if (sleepers_.load() > 0) epoch_.notify_all();
    job.Work();
    while (job.done.load(std::memory_order_acquire) < job.chunks) Pause();
    job_.store(nullptr);
    while (holders_.load() > 0) Pause();
  }

 private:
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }

  void Serve() {
    uint64_t seen = epoch_.load();
    while (true) {
      // A spin first: a generation hands out many small jobs one after the other; then sleep.
      for (int spin = 0; spin < (1 << 16) && epoch_.load(std::memory_order_relaxed) == seen; ++spin) Pause();
      if (epoch_.load() == seen) {
        sleepers_.fetch_add(1);
        epoch_.wait(seen);
        sleepers_.fetch_sub(1);
      }
      seen = epoch_.load();
      if (stop_.load()) return;
      holders_.fetch_add(1);
      if (Job* job = job_.load()) job->Work();
      holders_.fetch_sub(1);
    }
  }

  std::vector<std::thread> threads_;
  std::atomic<uint64_t> epoch_{0};
  std::atomic<Job*> job_{nullptr};
  std::atomic<int> holders_{0};
  std::atomic<int> sleepers_{0};
  std::atomic<bool> stop_{false};
};

int threadsWanted = 1;
std::unique_ptr<Pool> pool;

}  // namespace

void SetGenerationThreads(int threads) {
  threadsWanted = std::max(1, threads);
  if (pool && pool->Threads() != threadsWanted) pool.reset();
}

int GenerationThreads() { return threadsWanted; }

void ForEachRange(int count, int grain, void (*body)(void*, int, int), void* context) {
  if (count <= 0) return;
  const int threads = threadsWanted;
  if (threads == 1 || count < 2 * grain) {
    body(context, 0, count);
    return;
  }
  if (!pool) pool = std::make_unique<Pool>(threads - 1);
  // A few ranges per thread, so that a slow thread holds up the others little.
  Job job{body, context, count, std::max(grain, (count + 4 * threads - 1) / (4 * threads)), 0};
  job.chunks = (count + job.chunk - 1) / job.chunk;
  pool->Run(job);
}

}  // namespace zorlan
