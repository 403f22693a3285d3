/*
 * Spreads jobs over forked processes that report through one shared mapping. RunInWorkers creates
 * the block before forking, so parent and children see the same memory. Each WorkerLoop claims job
 * numbers from a shared counter, notes the one in hand and writes the outcome to that job's slot.
 * The parent polls for exited children, uses the noted job to record a crash as a failure, and
 * forks a replacement while unclaimed jobs remain. It copies the slots into results once no worker
 * is running.
 */
#include "tools/search/worker_pool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

namespace ideora {
namespace {

// kPending must stay 0: no code initialises the slot states, they rely on the mapping starting
// zeroed.
enum : std::uint32_t { kPending, kDone, kFailed };

struct Header {
  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> done{0};
};

// One shared, zeroed mapping: the header, each worker's current job, then a slot per job.
class SharedBlock {
 public:
  // A slot holds a state, a length and up to maxBytes of text, rounded up to 8 bytes to keep the
  // next slot's atomic aligned. With 4-byte state and length, maxBytes 100 gives (108 + 7) / 8 * 8
  // = 112.
  SharedBlock(std::size_t jobs, int workers, std::size_t maxBytes)
      : maxBytes_(maxBytes), slotBytes_((sizeof(std::atomic<std::uint32_t>) + sizeof(std::uint32_t) + maxBytes + 7) / 8 * 8),
        workers_(static_cast<std::size_t>(workers)) {
    size_ = SlotsOffset() + slotBytes_ * jobs;
    memory_ = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory_ == MAP_FAILED) throw std::runtime_error("worker pool: no shared memory for the results");
    new (memory_) Header;
    for (std::size_t w = 0; w < workers_; ++w) new (&current(w)) std::atomic<std::int64_t>(-1);
  }
  ~SharedBlock() { munmap(memory_, size_); }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  Header& header() { return *static_cast<Header*>(memory_); }
  std::atomic<std::int64_t>& current(std::size_t worker) {
    return reinterpret_cast<std::atomic<std::int64_t>*>(Base() + sizeof(Header))[worker];
  }
  std::atomic<std::uint32_t>& state(std::size_t job) { return *reinterpret_cast<std::atomic<std::uint32_t>*>(Slot(job)); }
  void Write(std::size_t job, const std::string& text, std::uint32_t outcome) {
    const std::uint32_t n = static_cast<std::uint32_t>(std::min(text.size(), maxBytes_));
    std::memcpy(Slot(job) + sizeof(std::atomic<std::uint32_t>), &n, sizeof n);
    std::memcpy(Slot(job) + sizeof(std::atomic<std::uint32_t>) + sizeof n, text.data(), n);
    // Stored last, with release order, so a reader that sees the outcome through an acquiring load
    // also sees the complete length and text.
    state(job).store(outcome, std::memory_order_release);
  }
  std::string Read(std::size_t job) {
    std::uint32_t n;
    std::memcpy(&n, Slot(job) + sizeof(std::atomic<std::uint32_t>), sizeof n);
    return {Slot(job) + sizeof(std::atomic<std::uint32_t>) + sizeof n, n};
  }

 private:
  char* Base() { return static_cast<char*>(memory_); }
  std::size_t SlotsOffset() const { return (sizeof(Header) + workers_ * sizeof(std::atomic<std::int64_t>) + 63) / 64 * 64; }
  char* Slot(std::size_t job) { return Base() + SlotsOffset() + slotBytes_ * job; }

  std::size_t maxBytes_, slotBytes_, workers_, size_ = 0;
  void* memory_ = nullptr;
};

[[noreturn]] void WorkerLoop(SharedBlock& block, std::size_t worker, std::size_t jobs,
                             const std::function<std::string(std::size_t)>& run) {
  for (;;) {
    // The atomic increment gives each job to one worker. Workers that find nothing left still
    // increment, so next can end above jobs.
    const std::uint64_t job = block.header().next.fetch_add(1);
    if (job >= jobs) break;
    block.current(worker).store(static_cast<std::int64_t>(job));
    try {
      block.Write(job, run(job), kDone);
    } catch (const std::exception& e) {
      block.Write(job, std::string("threw: ") + e.what(), kFailed);
    }
    block.current(worker).store(-1);
    block.header().done.fetch_add(1);
  }
  // _exit does not flush stdio, so whatever the jobs printed has to be flushed here.
  std::fflush(nullptr);
  _exit(0);  // no exit handlers: they belong to the parent's state
}

}  // namespace

std::vector<JobResult> RunInWorkers(std::size_t jobs, int workers, std::size_t maxResultBytes,
                                    const std::function<std::string(std::size_t)>& run,
                                    const std::function<void(std::size_t)>& progress) {
  workers = std::max(1, workers);
  SharedBlock block(jobs, workers, maxResultBytes);
  std::vector<pid_t> pids(static_cast<std::size_t>(workers), -1);
  const auto start = [&](std::size_t w) {
    std::fflush(nullptr);  // or the child would print the parent's buffered output again
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("worker pool: cannot fork");
    if (pid == 0) WorkerLoop(block, w, jobs, run);
    pids[w] = pid;
  };
  for (std::size_t w = 0; w < pids.size(); ++w) start(w);
  int running = workers;
  int quietTicks = 0;
  while (running > 0) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, WNOHANG);
    if (pid <= 0) {
      usleep(50'000);
      // Twenty empty polls of 50 ms make about one second.
      if (progress && ++quietTicks % 20 == 0) progress(block.header().done.load());
      continue;
    }
    std::size_t w = 0;
    while (w < pids.size() && pids[w] != pid) ++w;
    // waitpid(-1) also reaps children this pool did not start; those are ignored.
    if (w == pids.size()) continue;
    --running;
    pids[w] = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
    // It died inside a job: that job failed, and someone must do the rest.
    const std::int64_t job = block.current(w).exchange(-1);
    if (job >= 0 && block.state(static_cast<std::size_t>(job)).load() == kPending) {
      block.Write(static_cast<std::size_t>(job),
                  WIFSIGNALED(status) ? "worker died of signal " + std::to_string(WTERMSIG(status))
                                      : "worker exited with " + std::to_string(WEXITSTATUS(status)),
                  kFailed);
      block.header().done.fetch_add(1);
    }
    // Once every job is claimed, a replacement would find nothing to do.
    if (block.header().next.load() < jobs) {
      start(w);
      ++running;
    }
  }
  std::vector<JobResult> results(jobs);
  for (std::size_t j = 0; j < jobs; ++j) {
    const std::uint32_t s = block.state(j).load(std::memory_order_acquire);
    // A slot is still pending here if its worker died after claiming the job but before noting it
    // in current.
    results[j] = {s == kDone, s == kPending ? "never ran" : block.Read(j)};
  }
  return results;
}

}  // namespace ideora
