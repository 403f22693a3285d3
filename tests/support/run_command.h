#pragma once
// Runs a shell command to its end and keeps what it printed, for tests of
// the game's and the tools' own binaries.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ideora::testing {

struct Finished {
  int status = -1;     // -1 when the program did not exit (a crash)
  std::string output;  // what the command wrote to its standard output
};

inline Finished RunCommand(const std::string& command) {
  Finished out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.output.append(buffer, n);
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace ideora::testing
