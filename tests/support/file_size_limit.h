#pragma once
// Writes past `bytes` fail while it lives (EFBIG, as a disk that fills up
// fails them with ENOSPC), for the whole process: a write cut short without
// filling a real disk. The signal the kernel sends with it is ignored, so the
// write returns its error instead of ending the process.
#include <sys/resource.h>

#include <csignal>

namespace ideora::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace ideora::testing
