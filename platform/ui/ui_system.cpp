/*
 * Turns touches into button presses and clicks, and draws the canvases or replays the drawing kept
 * from an earlier frame. Presses already under way are brought up to date first; then new touches
 * are tested against the laid-out elements, and those that land on a usable button are claimed and
 * remembered. Drawing walks the same back-to-front list that hit testing reads in reverse, so what
 * is painted last is also hit first. Between frames a press is just a finger id and a weak
 * reference, so it doesn't keep its button alive.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/render_target.h"
#include "platform/resources/sprite_store.h"
#include "platform/scene/engine.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_painter.h"
#include "platform/ui/ui_tree.h"

namespace ideora {
namespace {

// The left and lower edges count as inside, the right and upper ones don't, so two adjoining
// rectangles never both hold a point on their shared edge. With x 10 and width 5, 10 is inside and
// 15 is not.
bool Contains(Rect r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

const Touch* FindTouch(const std::vector<Touch>& touches, int fingerId) {
  auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches.end() ? nullptr : &*it;
}

// Whether touches stop at this object: it shows something, or can be pressed.
bool CatchesTouches(const GameObject& object) {
  for (const auto& c : object.components()) {
    // Components that have not awoken neither draw nor catch touches; Draw skips them in the same
    // way.
    if (!c->awoken()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
    if (const auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget) return true;
    if (dynamic_cast<const Selectable*>(c.get())) return true;
  }
  return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), text_(std::make_unique<TextPainter>(FontLibrary::Shared())) {
  FontLibrary::Shared().StartLoading();
}

// Defined here because the header only forward-declares TextPainter, and unique_ptr needs the
// complete type to delete it.
UiSystem::~UiSystem() = default;

int UiSystem::textTexturesRendered() const { return text_->textures().rendered(); }

// The kept drawing has to go together with the label and sprite textures: it refers to the
// textures it was made with, so replaying it after they are dropped would draw with dead ones.
void UiSystem::ForgetTextures() {
  cache_.Forget();
  text_->textures().Forget();
  engine_.sprites().ForgetTextures();
}

void UiSystem::FollowPresses(Input& input) {
  const std::vector<Touch>& touches = input.AllTouches();
  // The predicate does the work as well as the filtering: true drops the press, false keeps it for
  // the next frame.
  std::erase_if(presses_, [&](Press& press) {
    auto component = press.target.lock();
    auto* selectable = static_cast<Selectable*>(component.get());
    const Touch* touch = FindTouch(touches, press.fingerId);
    if (!selectable) return true;
    // A finger that is no longer listed counts as cancelled, and so does a button hidden in
    // mid-press. Either way the press ends without a click.
    const bool alive = touch && touch->phase != TouchPhase::Canceled && selectable->gameObject().activeInHierarchy();
    const bool inside = alive && Contains(ScreenRectOf(selectable->gameObject()), touch->position);
    // The pressed state follows the finger: sliding off the button releases it, sliding back on
    // presses it again, and only the position at the end decides about the click.
    selectable->SetPressed(inside);
    if (alive && touch->phase != TouchPhase::Ended) return false;
    // The button is released before Click runs, so a click handler finds it unpressed. Whether it
    // is interactable is read again here, as that may have changed since the finger went down.
    selectable->SetPressed(false);
    if (inside && selectable->interactable) selectable->Click();
    return true;
  });
}

// Elements that catch no touches are passed over and the search goes on below them. A shielding
// panel and empty space both give null, so ProcessInput leaves the touch unclaimed in either case.
Selectable* UiSystem::HitTest(const std::vector<UiElement>& elements, Vec2 point) const {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!Contains(it->rect, point) || !CatchesTouches(*it->object)) continue;
    // The topmost thing under the finger decides: a label or picture on a
    // button presses the button; a panel over a button shields it.
    auto* selectable = it->object->GetComponentInParent<Selectable>();
    return selectable && selectable->awoken() && selectable->interactable ? selectable : nullptr;
  }
  return nullptr;
}

void UiSystem::ProcessInput(Input& input) {
  // Old presses go first, so a press added further down is not followed until the next frame.
  FollowPresses(input);
  const std::vector<Touch>& touches = input.AllTouches();
  const bool anyBegan =
      std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
  // The tree walk and layout are needed only in frames where a finger goes down.
  if (!anyBegan) return;
  const std::vector<UiElement> elements = CollectUiElements(engine_);
  // A copy: claiming changes what Input lists.
  const std::vector<Touch> began = touches;
  for (const Touch& touch : began) {
    if (touch.phase != TouchPhase::Began || input.IsClaimed(touch.fingerId)) continue;  // under an ad
    Selectable* selectable = HitTest(elements, touch.position);
    if (!selectable) continue;
    input.ClaimTouch(touch.fingerId);
    selectable->SetPressed(true);
    presses_.push_back({touch.fingerId, selectable->weak_from_this()});
  }
}

void UiSystem::Draw(RenderTarget& target) {
  FontLibrary& fonts = FontLibrary::Shared();
  if (!fontProblemLogged_ && !fonts.problem().empty()) {
    engine_.log().Error(fonts.problem());
    fontProblemLogged_ = true;
  }
  Painter& painter = target.painter();
  // A successful replay ends the frame here: nothing is walked and no label texture ages.
  if (cache_.Replay(engine_, painter)) return;
  ++framesWalked_;
  // Stamp and mark are both taken before anything is drawn. Store then gets the state the walk
  // started from and the point in the painter where its output begins.
  const UiDrawCache::Stamp stamp = UiDrawCache::Now(engine_);
  const size_t mark = painter.Mark();
  const std::vector<UiElement> elements = CollectUiElements(engine_);
  for (const UiElement& element : elements) {
    for (const auto& c : element.object->components()) {
      if (!c->awoken()) continue;
      if (auto* image = dynamic_cast<Image*>(c.get())) {
        // Only a selectable on the image's own object gives it the pressed look; a picture on a
        // child of the button is drawn as usual.
        const auto* selectable = element.object->GetComponent<Selectable>();
        image->Draw(painter, element.rect, selectable && selectable->pressed());
      } else if (auto* text = dynamic_cast<Text*>(c.get())) {
        text_->Draw(*text, element.rect, element.scale, painter);
      }
    }
  }
  // Only walked frames age the label textures: the kept drawing still
  // uses the ones it was made with.
  text_->textures().EndFrame();
  cache_.Store(stamp, painter, mark);
}

}  // namespace ideora
