// The verifier's and the random player's command lines, as CI and authors
// type them: a value that is no number in range prints the usage and exits
// with status 2 before anything runs (`--stars x` used to abort on stoi).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_command.h"

namespace ideora::testing {
namespace {

Finished RunTool(const std::string& program, const std::string& args) {
  return RunCommand("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" + program + "' " + args + " 2>&1");
}

TEST(ToolOptions, BadValuesPrintTheUsageAndExitWith2) {
  // Each ends with a valid, short run, so a tool that took the bad value
  // finishes quickly with another status instead of hiding the fault.
  const struct {
    const char* program;
    const char* args;
    const char* problem;  // the first line names what is wrong
  } cases[] = {
      {IDEORA_VERIFY_BINARY, "--stars x 1", "--stars takes a number of stars from 0 to 3"},
      {IDEORA_VERIFY_BINARY, "--stars 4 1", "--stars takes"},
      {IDEORA_VERIFY_BINARY, "--stars -1 1", "--stars takes"},
      {IDEORA_VERIFY_BINARY, "--stars 3x 1", "--stars takes"},
      {IDEORA_VERIFY_BINARY, "--stars 99999999999999999999 1", "--stars takes"},
      {IDEORA_VERIFY_BINARY, "--stars", "--stars takes"},
      {IDEORA_VERIFY_BINARY, "1x", "no level '1x'"},
      {IDEORA_VERIFY_BINARY, "Level0", "no level 'Level0'"},
      {IDEORA_VERIFY_BINARY, "Level-3", "no level 'Level-3'"},
      {IDEORA_VERIFY_BINARY, "--frames 3 1", "unknown option '--frames'"},
      {IDEORA_SOAK_BINARY, "--frames x Start", "--frames takes a whole number of frames from 1"},
      {IDEORA_SOAK_BINARY, "--frames 0 Start", "--frames takes"},
      {IDEORA_SOAK_BINARY, "--frames 2x Start", "--frames takes"},
      {IDEORA_SOAK_BINARY, "--frames 1 --seed -1 Start", "--seed takes a whole number from 0 to 4294967295"},
      {IDEORA_SOAK_BINARY, "--frames 1 --seed 4294967296 Start", "--seed takes"},
      {IDEORA_SOAK_BINARY, "--frames 1 --seed 1e3 Start", "--seed takes"},
      {IDEORA_SOAK_BINARY, "--frames 1 --seed", "--seed takes"},
  };
  for (const auto& c : cases) {
    const Finished run = RunTool(c.program, c.args);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.problem), std::string::npos) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: "), std::string::npos) << c.args << "\n" << run.output;
  }
}

TEST(ToolOptions, GoodValuesRun) {
  // A level given as N, LevelN or with leading zeros is the same level.
  const Finished verify = RunTool(IDEORA_VERIFY_BINARY, "--stars 3 1 Level02");
  EXPECT_EQ(verify.status, 0) << verify.output;
  EXPECT_NE(verify.output.find("Level1 "), std::string::npos) << verify.output;
  EXPECT_NE(verify.output.find("Level2 "), std::string::npos) << verify.output;
  EXPECT_NE(verify.output.find("2 passed, 0 failed"), std::string::npos) << verify.output;
  const Finished soak = RunTool(IDEORA_SOAK_BINARY, "--frames 3 --seed 4294967295 Start");
  EXPECT_EQ(soak.status, 0) << soak.output;
  EXPECT_NE(soak.output.find("Start    3 frames"), std::string::npos) << soak.output;
}

}  // namespace
}  // namespace ideora::testing
