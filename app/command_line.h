#pragma once
// The game binary's options.
#include <optional>
#include <string>
#include <vector>

namespace ideora {

struct CommandLine {
  std::string scene = "Start";  // first scene
  bool headless = false;        // no window, no audio device
  long long frames = -1;        // quit after this many frames; -1 runs until closed
  std::optional<float> dt;      // fixed frame time in seconds; default real time (headless: 1/60)
  std::string screenshot;       // write the last frame as a PNG here
  std::string replay;           // scripted input (JSON) to play instead of the devices
  int width = 720, height = 1280;  // offscreen frame size, pixels
};

inline constexpr const char* kUsage =
    "usage: ideora [--scene NAME] [--headless] [--frames N] [--dt SECONDS] [--screenshot FILE.png] "
    "[--replay INPUT.json] [--size WIDTHxHEIGHT]";

// nullopt with `error` set when the arguments are not understood.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace ideora
