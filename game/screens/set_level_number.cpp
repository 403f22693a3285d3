/*
 * Takes the level number from the button's own name and turns a tap into a background load that
 * can be undone. startLevel makes its checks before it touches Settings, notes what it changes in
 * previousLevel_ and markedOpened_, then starts LoadALevel. While async holds the operation,
 * Update widens the bar from its progress; when the load fails, LoadALevel puts the noted changes
 * back and shows the message.
 */
#include "game/screens/set_level_number.h"

#include <charconv>

#include "game/screens/level_not_opened.h"
#include "game/state/settings.h"
#include "platform/core/quote_input.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ideora {

void setLevelNumber::Fields(FieldVisitor& v) {
  v.Field("StatusBar", StatusBar);
  v.Field("StatusPrecess", StatusPrecess);
  v.Field("NotOpened", NotOpened);
  v.Method("startLevel", [this] { startLevel(); });
}

std::string setLevelNumber::NumberText(const std::string& name) {
  constexpr size_t kStart = 7;  // just after "Level ("
  if (name.size() <= kStart) return "";
  // In "Level (12)" the bracket closes at index 9, so two characters are taken from index 7. The
  // prefix itself is not compared.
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
  if (engine().scenes().loadingInBackground()) return;  // another level is on its way
  const std::string number = NumberText(gameObject().name());
  int n = 0;
  // The whole text must be a number: an empty one gives an error, and "12a" stops before its end,
  // so both are turned away here.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (error != std::errc() || end != number.data() + number.size()) {
    engine().log().Error(QuoteInput(gameObject().name()) + " names no level");
    return;
  }
  // Asked before Settings changes, so a refusal at this point has nothing to undo.
  if (const std::string why = engine().scenes().CannotLoad("Level" + number); !why.empty()) {
    engine().log().Error(why);
    SayNotOpened(number);
    return;
  }
  if (NotOpened) NotOpened->gameObject().SetActive(false);
  Settings& settings = *Settings::control;
  previousLevel_ = settings.SelectedLevel;
  settings.SelectedLevel = n;
  // True just when this tap turns a masked entry (-2) into an open one (-1). An entry of -1 or
  // higher stays as it is, and a failed load then leaves it alone too.
  markedOpened_ = n >= 1 && static_cast<size_t>(n) <= settings.leveldata.size() && settings.leveldata[n - 1] == -2;
  if (markedOpened_) {
    settings.leveldata[n - 1] = -1;
    settings.Save();
  }
  if (StatusBar) StatusBar->SetActive(true);
  engine().StartRoutine(*this, LoadALevel());
}

Routine setLevelNumber::LoadALevel() {
  // startLevel must have set SelectedLevel already; the scene name is built from it.
  async = engine().scenes().LoadSceneAsync("Level" + std::to_string(Settings::control->SelectedLevel));
  co_await WaitForLoad(async);
  if (!async->failed) co_return;  // not reached when the level opened: the menu went with it
  // Refused once read: nothing of the tap stays.
  Settings& settings = *Settings::control;
  if (markedOpened_) {
    // Uses SelectedLevel as index, so this has to come before previousLevel_ is restored below.
    settings.leveldata[settings.SelectedLevel - 1] = -2;
    settings.Save();
  }
  settings.SelectedLevel = previousLevel_;
  // Dropping the operation stops Update from driving the bar.
  async.reset();
  if (StatusBar) StatusBar->SetActive(false);
  SayNotOpened(NumberText(gameObject().name()));
}

void setLevelNumber::SayNotOpened(const std::string& number) {
  if (!NotOpened) return;
  NotOpened->SetText(LevelNotOpenedText(SystemLanguage(), number));
  NotOpened->gameObject().SetActive(true);
}

void setLevelNumber::Update() {
  if (!async || !StatusPrecess) return;
  // A progress of 0.5 gives a fill 422.5 wide.
  if (auto* rect = StatusPrecess->GetComponent<RectTransform>()) rect->SetWidth(kFullBarWidth * async->progress);
}

}  // namespace ideora
