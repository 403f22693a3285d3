#include "game/authoring/capture_screen.h"

#include <string>

#include "game/state/settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/files/browser_download.h"
#endif
#include "platform/files/replace_file.h"
#include "platform/render/render_target.h"
#include "platform/render/rgb_image.h"
#include "platform/scene/engine.h"

namespace ideora {

void CaptureScreen::Update() {
  if (engine().input().GetKeyDown(Key::C)) engine().StartRoutine(*this, Capture());
}

Routine CaptureScreen::Capture() {
  // Everything of this frame, the interface too, is drawn by then.
  co_await EndOfFrame();
  Log& log = engine().log();
  RenderTarget* screen = engine().renderTarget();
  if (!screen) {
    log.Error("CaptureScreen: there is no screen to capture");
    co_return;
  }
  const std::optional<RgbImage> image = screen->ReadPixels();
  if (!image) {
    log.Error("CaptureScreen: " + screen->lastError());
    co_return;
  }
  const std::optional<std::vector<std::uint8_t>> png = EncodePng(*image);
  if (!png) {
    log.Error("CaptureScreen: cannot encode the screen as PNG");
    co_return;
  }
  if (!Settings::control) {
    log.Error("CaptureScreen: no level is selected (the scene has no Settings)");
    co_return;
  }
  const std::string name = "Level" + std::to_string(Settings::control->SelectedLevel) + ".png";
#ifdef __EMSCRIPTEN__
  // A page's assets folder lives in memory and goes with the page.
  OfferDownload(name, *png, "image/png");
  log.Info("CaptureScreen: offered " + name + " as a download");
#else
  const std::string path = engine().assetsDir() + "/" + name;
  // Never opened in place: a pipe of that name would hang the game, a link
  // would carry the picture elsewhere, and a full disk would cut the older
  // picture short.
  if (const std::error_code error = ReplaceFile(path, *png)) {
    log.Error("CaptureScreen: cannot write " + path + ": " + error.message() + "; any older file of that name stays");
    co_return;
  }
  log.Info("CaptureScreen: saved " + path);
#endif
}

}  // namespace ideora
