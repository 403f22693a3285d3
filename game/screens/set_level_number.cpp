#include "game/screens/set_level_number.h"

#include <charconv>

#include "game/state/settings.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ideora {

void setLevelNumber::Fields(FieldVisitor& v) {
  v.Field("StatusBar", StatusBar);
  v.Field("StatusPrecess", StatusPrecess);
  v.Method("startLevel", [this] { startLevel(); });
}

std::string setLevelNumber::NumberText(const std::string& name) {
  constexpr size_t kStart = 7;  // just after "Level ("
  if (name.size() <= kStart) return "";
  const size_t close = name.find(')', kStart);
  return close == std::string::npos ? "" : name.substr(kStart, close - kStart);
}

void setLevelNumber::Start() {
  const std::string number = NumberText(gameObject().name());
  for (Transform* c : transform().children())
    if (c->gameObject().name() == "number")
      if (auto* label = c->gameObject().GetComponent<Text>()) label->SetText(number);
  if (auto* image = gameObject().GetComponent<Image>()) image->SetSprite("Level" + number);
}

void setLevelNumber::startLevel() {
  const std::string number = NumberText(gameObject().name());
  int n = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (error != std::errc() || end != number.data() + number.size()) {
    engine().log().Error("'" + gameObject().name() + "' names no level");
    return;
  }
  Settings& settings = *Settings::control;
  settings.SelectedLevel = n;
  if (n >= 1 && static_cast<size_t>(n) <= settings.leveldata.size() && settings.leveldata[n - 1] == -2) {
    settings.leveldata[n - 1] = -1;
    settings.Save();
  }
  if (StatusBar) StatusBar->SetActive(true);
  engine().StartRoutine(*this, LoadALevel());
}

Routine setLevelNumber::LoadALevel() {
  async = engine().scenes().LoadSceneAsync("Level" + std::to_string(Settings::control->SelectedLevel));
  co_await WaitForLoad(async);
}

void setLevelNumber::Update() {
  if (!async || !StatusPrecess) return;
  if (auto* rect = StatusPrecess->GetComponent<RectTransform>()) rect->SetWidth(kFullBarWidth * async->progress);
}

}  // namespace ideora
