#pragma once
// An authoring aid: the C key saves the whole screen, as it looks once the
// frame is drawn, to "Level<n>.png" in the project data folder (the assets
// folder the engine reads), n being the selected level. A failed write is
// logged and play goes on.
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace ideora {

class CaptureScreen final : public ComponentOf<CaptureScreen> {
 public:
  static constexpr const char* kTypeName = "CaptureScreen";

  void Update() override;

 private:
  Routine Capture();
};

}  // namespace ideora
