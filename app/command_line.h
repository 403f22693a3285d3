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
  bool sizeGiven = false;          // --size also opens the window at that size
  bool verbose = false;            // every log line on the terminal, not only warnings and errors
  bool help = false;               // print the usage and stop
  bool version = false;            // print the version and stop
};

// The whole usage text, one option a line.
inline constexpr const char* kUsage =
    "usage: ideora [OPTION]...\n"
    "  --scene NAME           first scene (default Start)\n"
    "  --headless             no window, no audio device\n"
    "  --frames N             quit after N frames\n"
    "  --dt SECONDS           fixed frame time, 0.0001 to 1 (default: real time; headless: 1/60)\n"
    "  --screenshot FILE.png  write the last frame as a PNG (with --frames)\n"
    "  --size WIDTHxHEIGHT    frame size in pixels, each 1 to 8192: the offscreen frame (default 720x1280),\n"
    "                         or the window's size instead of the one remembered\n"
    "  --replay INPUT.json    play scripted input instead of the mouse and touch screen\n"
    "  --verbose              print every log line, not only warnings and errors\n"
    "  --help                 print this text and exit\n"
    "  --version              print the version and exit\n"
    "keys: Escape goes back (level -> level grid -> start view -> quit), F11 toggles full screen\n";

// nullopt with `error` set when the arguments are not understood.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace ideora
