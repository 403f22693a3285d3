/*
 * Parses the options, then creates the app and runs it. Arguments that are not understood exit
 * with 2, a game that cannot start with 1. Help, which wins over version, and version both end
 * before an app exists.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

#ifndef IDEORA_VERSION
#error "IDEORA_VERSION must hold the game's version"
#endif

int main(int argc, char** argv) {
  std::string error;
  const auto options = ideora::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "ideora: %s\n%s", error.c_str(), ideora::kUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(ideora::kUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::puts("ideora " IDEORA_VERSION);
    return 0;
  }
  auto app = ideora::GameApp::Create(*options, error);
  if (!app) {
    std::fprintf(stderr, "ideora: %s\n", error.c_str());
    return 1;
  }
  return app->Run();
}
