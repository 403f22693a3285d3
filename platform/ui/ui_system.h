#pragma once
// Runs the interface each frame: after input begins the frame, it presses
// and clicks buttons and toggles under touches, and claims those touches so
// the game never sees them; after the scene is drawn, it draws every canvas
// on top. Layout and hit-testing need no render target: headless, they use
// the engine's screen size, so scripted taps work in tests.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_draw_cache.h"

namespace ideora {

class Component;
class Engine;
class Input;
class RenderTarget;
class Selectable;
class TextPainter;
struct UiElement;

class UiSystem {
 public:
  // Starts reading the labels' font in the background.
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Right after Input::BeginFrame.
  void ProcessInput(Input& input);
  // After the scene is drawn.
  void Draw(RenderTarget& target);

  // Label textures rendered so far; an unchanged label renders none.
  int textTexturesRendered() const;
  // Frames in which the canvases were walked and drawn afresh, rather than
  // taken unchanged from the frame before.
  long long framesWalked() const { return framesWalked_; }
  // Call when the render target goes away or is replaced.
  void ForgetTextures();

 private:
  struct Press {
    int fingerId;
    std::weak_ptr<Component> target;  // a Selectable
  };
  void FollowPresses(Input& input);
  Selectable* HitTest(const std::vector<UiElement>& elements, Vec2 point) const;

  Engine& engine_;
  std::vector<Press> presses_;
  std::unique_ptr<TextPainter> text_;
  bool fontProblemLogged_ = false;
  UiDrawCache cache_;
  long long framesWalked_ = 0;
};

}  // namespace ideora
