/*
 * Turns SDL events into calls on PointerMapping for mouse and touch, and straight into key events
 * on Input. Poll drains the queue through Handle, which first converts a position to pixels
 * measured from the drawn frame's bottom-left corner and then decides whether to forward it. A
 * press that starts outside the frame is remembered in droppedButtons_ or droppedFingers_, so its
 * later release is swallowed too. Window sizes are fetched afresh for each conversion and each
 * frame test.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace ideora {
namespace {

// Letters are mapped by distance from SDLK_a, so 'd' becomes value 3; this relies on Key listing A
// to Z first and in order.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(code - SDLK_a);
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_F11: return Key::F11;
    default: return std::nullopt;
  }
}

// SDL numbers left, middle, right; the game numbers primary, secondary, middle.
std::optional<int> ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return std::nullopt;
  }
}

// A finger id is unique only within its touch device, so both ids are needed to tell fingers
// apart.
DeviceFinger FingerOf(const SDL_TouchFingerEvent& e) { return {e.touchId, e.fingerId}; }

}  // namespace

SdlInputSource::SdlInputSource(std::function<WindowMetrics()> metrics) : metrics_(std::move(metrics)) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Vec2 SdlInputSource::FromWindow(int x, int y) const {
  const WindowMetrics m = metrics_();
  // With 400 points across 800 pixels the scale is 2, so x = 10 gives 10.5 * 2 = 21 before the
  // origin is taken off. A zero point size falls back to 1 instead of dividing by zero.
  const float sx = m.pointWidth > 0 ? static_cast<float>(m.pixelWidth) / static_cast<float>(m.pointWidth) : 1;
  const float sy = m.pointHeight > 0 ? static_cast<float>(m.pixelHeight) / static_cast<float>(m.pointHeight) : 1;
  // A mouse position names a whole point; take the centre of its pixels.
  return {(static_cast<float>(x) + 0.5f) * sx - static_cast<float>(m.originX),
          static_cast<float>(m.pixelHeight) - (static_cast<float>(y) + 0.5f) * sy - static_cast<float>(m.originY)};
}

Vec2 SdlInputSource::FromNormalised(float x, float y) const {
  const WindowMetrics m = metrics_();
  // No half-point shift here, as the input is a fraction and not a whole point. The 1 - y flips
  // the axis: y = 0.25 of 1200 pixels gives 900.
  return {x * static_cast<float>(m.pixelWidth) - static_cast<float>(m.originX),
          (1 - y) * static_cast<float>(m.pixelHeight) - static_cast<float>(m.originY)};
}

bool SdlInputSource::OnFrame(Vec2 position) const {
  const WindowMetrics m = metrics_();
  // Positions already have the origin subtracted, so the frame spans 0 up to but not including its
  // size: at width 720, 719.5 is inside and 720 is not.
  const float width = static_cast<float>(m.frameWidth > 0 ? m.frameWidth : m.pixelWidth);
  const float height = static_cast<float>(m.frameHeight > 0 ? m.frameHeight : m.pixelHeight);
  return position.x >= 0 && position.y >= 0 && position.x < width && position.y < height;
}

bool SdlInputSource::Poll(Input& input) {
  // Handle stands left of the || so that events queued after a quit are still processed.
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) quit = Handle(event, input) || quit;
  return quit;
}

bool SdlInputSource::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    // Events SDL made up from the other device are dropped even if a platform
    // ignores the hints: the mapping would otherwise count them twice.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        pointers_.MouseMove(input, FromWindow(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (const auto button = ButtonFromSdl(event.button.button)) {
        const Vec2 position = FromWindow(event.button.x, event.button.y);
        const unsigned bit = 1u << *button;
        if (event.type == SDL_MOUSEBUTTONDOWN && !OnFrame(position)) {
          droppedButtons_ |= bit;
          break;
        }
        // Decided by where the press began, not where the release lands: a press inside the frame
        // still gets its release when let go over a bar.
        if (event.type == SDL_MOUSEBUTTONUP && (droppedButtons_ & bit)) {
          droppedButtons_ &= ~bit;
          break;
        }
        pointers_.MouseButton(input, *button, event.type == SDL_MOUSEBUTTONDOWN, position);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) break;
      const Vec2 position = FromNormalised(f.x, f.y);
      const DeviceFinger finger = FingerOf(f);
      // Looked up before the frame test, so a finger that slides from a bar into the frame stays
      // ignored until it lifts.
      const auto dropped = std::find(droppedFingers_.begin(), droppedFingers_.end(), finger);
      if (dropped != droppedFingers_.end()) {
        // Forgotten on lift, since SDL may give a later touch the same id.
        if (event.type == SDL_FINGERUP) droppedFingers_.erase(dropped);
        break;
      }
      if (event.type == SDL_FINGERDOWN && !OnFrame(position)) {
        droppedFingers_.push_back(finger);
        break;
      }
      if (event.type == SDL_FINGERDOWN) {
        pointers_.FingerDown(input, FingerOf(f), position);
      } else if (event.type == SDL_FINGERMOTION) {
        pointers_.FingerMove(input, FingerOf(f), position);
      } else {
        pointers_.FingerUp(input, FingerOf(f), position);
      }
      break;
    }
    // No lift ever comes for the fingers held when the system takes them.
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers_.CancelAll(input);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pointers_.CancelAll(input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) break;  // held keys are GetKey, not new presses
      if (const auto key = KeyFromSdl(event.key.keysym.sym)) input.KeyEvent(*key, event.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace ideora
