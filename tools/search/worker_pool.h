#pragma once
// Runs independent jobs in forked worker processes. The game's state has
// process-wide parts (the game state object, the stroke count), so engines
// cannot share a process; each worker runs one job at a time and takes the
// next one free. A worker that dies takes only its job with it: that job is
// reported failed and another worker takes its place.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ideora {

struct JobResult {
  bool ran = false;    // false: the job threw or its worker died
  std::string text;    // what the job returned (cut to the size allowed), or why it failed
};

// Calls run(j) for every j below `jobs` in up to `workers` processes and
// returns the results in job order. `progress(done)` is called in this
// process about once a second. Nothing of this process's state changes:
// call it before anything starts threads here.
std::vector<JobResult> RunInWorkers(std::size_t jobs, int workers, std::size_t maxResultBytes,
                                    const std::function<std::string(std::size_t job)>& run,
                                    const std::function<void(std::size_t done)>& progress = {});

}  // namespace ideora
