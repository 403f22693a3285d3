#pragma once
// A level button of the menu's grid, named "Level (n)": shows its number and
// thumbnail, and opens the level behind a loading bar. While one level loads,
// taps on level buttons do nothing, so the level that opens is the one that
// is selected and scored; a level that cannot open says so on `NotOpened`.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/load_operation.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace ideora {

class Text;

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
  Ref<Text> NotOpened;

 private:
  Routine LoadALevel();
  void SayNotOpened(const std::string& number);
  std::shared_ptr<LoadOperation> async;
  // What the tap changed, put back if the level does not open after all.
  std::int32_t previousLevel_ = 0;
  bool markedOpened_ = false;
};

}  // namespace ideora
