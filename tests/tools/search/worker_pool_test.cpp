// Jobs in forked workers: every job runs once and its result comes back in
// job order, whatever the number of workers; a job that throws or kills its
// worker fails alone and the others still run.
#include "tools/search/worker_pool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace ideora {
namespace {

TEST(WorkerPool, EveryJobRunsOnceAndComesBackInOrder) {
  for (int workers : {1, 3, 8}) {
    const std::vector<JobResult> results =
        RunInWorkers(50, workers, 16, [](std::size_t job) { return std::to_string(job * job); });
    ASSERT_EQ(results.size(), 50u) << workers;
    for (std::size_t j = 0; j < results.size(); ++j) {
      EXPECT_TRUE(results[j].ran) << workers << " workers, job " << j;
      EXPECT_EQ(results[j].text, std::to_string(j * j)) << workers << " workers, job " << j;
    }
  }
}

TEST(WorkerPool, AFailingJobFailsAloneAndTheRestRun) {
  struct Case {
    const char* name;
    void (*fail)();
    const char* says;
  };
  const Case cases[] = {
      {"throws", [] { throw std::runtime_error("no such level"); }, "threw: no such level"},
      {"kills its worker", [] { std::raise(SIGKILL); }, "worker died of signal 9"},
      {"exits", [] { std::_Exit(3); }, "worker exited with 3"},
  };
  for (const Case& c : cases) {
    const std::vector<JobResult> results = RunInWorkers(20, 2, 64, [&](std::size_t job) {
      if (job == 7) c.fail();
      return std::string("ok");
    });
    for (std::size_t j = 0; j < results.size(); ++j) {
      EXPECT_EQ(results[j].ran, j != 7) << c.name << ", job " << j;
      EXPECT_EQ(results[j].text, j == 7 ? c.says : "ok") << c.name << ", job " << j;
    }
  }
}

TEST(WorkerPool, AResultLongerThanItsRoomIsCut) {
  const std::vector<JobResult> results = RunInWorkers(2, 2, 4, [](std::size_t) { return std::string("abcdefgh"); });
  EXPECT_EQ(results[0].text, "abcd");
  EXPECT_EQ(results[1].text, "abcd");
}

}  // namespace
}  // namespace ideora
