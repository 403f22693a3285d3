/*
 * Works out what a back press means from which components are live in the scene, then carries it
 * out. NextBackStep only inspects the scene; GoBack asks it once and repeats the same lookups to
 * act, so its unchecked Find results rely on nothing changing in between.
 */
#include "game/screens/back_key.h"

#include "game/drawing/drawing_manager.h"
#include "game/screens/level_ui.h"
#include "game/screens/start_control.h"
#include "game/state/settings.h"

namespace ideora {
namespace {

// First T on an object that is shown, is not a template and is not about to be destroyed; null
// when there is none.
template <class T>
T* Find(Engine& engine) {
  for (const auto& o : engine.scene().objects()) {
    if (o->isTemplate() || o->destroyPending() || !o->activeInHierarchy()) continue;
    if (auto* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

constexpr const char* kStartScene = "Start";

bool Shown(const Ref<GameObject>& view) { return view && view->activeInHierarchy(); }

}  // namespace

BackStep NextBackStep(Engine& engine) {
  if (engine.scenes().switching()) return BackStep::Wait;
  if (Find<DrawingManager>(engine) || Find<UI>(engine)) return BackStep::ToLevelGrid;
  StartControl* menu = Find<StartControl>(engine);
  // Without a menu, an empty reason from CannotLoad means the start scene can be opened; with a
  // reason, quitting is the step left.
  if (!menu) return engine.scenes().CannotLoad(kStartScene).empty() ? BackStep::ToStartScene : BackStep::Quit;
  // A menu just loaded picks its view when it starts.
  if (!menu->started()) return BackStep::Wait;
  // The grid's loading bar is up until the grid is drawn (or a level opens).
  if (Shown(menu->loading)) return BackStep::Wait;
  if (Shown(menu->SelectLevelUI)) return BackStep::ToStartView;
  return BackStep::Quit;
}

BackStep GoBack(Engine& engine) {
  const BackStep step = NextBackStep(engine);
  switch (step) {
    case BackStep::ToLevelGrid:
      if (DrawingManager* level = Find<DrawingManager>(engine))
        level->Menu();
      else
        Find<UI>(engine)->Menu();
      break;
    case BackStep::ToStartScene:
      // UI::Menu sets this flag before loading the same scene; cleared, the menu opens on its
      // start view.
      if (Settings* settings = Settings::control.get()) settings->isFromGame = false;
      engine.scenes().LoadScene(kStartScene);
      break;
    case BackStep::ToStartView:
      Find<StartControl>(engine)->ShowStartUI();
      break;
    case BackStep::Quit:
    case BackStep::Wait:
      break;
  }
  return step;
}

}  // namespace ideora
