#pragma once
// A level button of the menu's grid, named "Level (n)": shows its number and
// thumbnail, and opens the level behind a loading bar.
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/load_operation.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace ideora {

class setLevelNumber final : public ComponentOf<setLevelNumber> {
 public:
  static constexpr const char* kTypeName = "setLevelNumber";
  // Width of the bar's fill, reference pixels, when the load is complete.
  static constexpr float kFullBarWidth = 845;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void startLevel();
  // The digits of "Level (12)": "12"; empty for a name of another form.
  static std::string NumberText(const std::string& name);

  Ref<GameObject> StatusBar;
  Ref<GameObject> StatusPrecess;

 private:
  Routine LoadALevel();
  std::shared_ptr<LoadOperation> async;
};

}  // namespace ideora
