#pragma once
// A scene load in progress. The file is read and parsed on a worker thread;
// objects are built on the main thread a few per frame; the scene switches at
// the end of the frame in which everything is built.
#include <string>

namespace ideora {

struct LoadOperation {
  std::string sceneName;
  float progress = 0;   // 0..1, real work done
  bool isDone = false;  // the new scene is active
  bool failed = false;  // the scene could not be loaded; the current one stays
};

}  // namespace ideora
