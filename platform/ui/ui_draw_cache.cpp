#include "platform/ui/ui_draw_cache.h"

#include <cstring>
#include <type_traits>

#include "platform/render/painter.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_language.h"
#include "platform/ui/ui_tree.h"

namespace ideora {
namespace {

// Appends each value's bytes.
struct Writer {
  std::string& out;
  template <class T>
  void operator()(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  void operator()(const std::string& text) {
    (*this)(text.size());
    out += text;
  }
};

// Reads the bytes a Writer wrote and notes the first value that differs.
struct Checker {
  const std::string& in;
  size_t at = 0;
  bool same = true;
  bool Take(const void* bytes, size_t size) {
    same = same && at + size <= in.size() && std::memcmp(in.data() + at, bytes, size) == 0;
    at += size;
    return same;
  }
  template <class T>
  void operator()(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Take(&value, sizeof(T));
  }
  void operator()(const std::string& text) {
    const size_t size = text.size();
    if (Take(&size, sizeof size)) Take(text.data(), size);
    else at += size;
  }
};

}  // namespace

UiDrawCache::Surroundings UiDrawCache::Now(Engine& engine) {
  return {engine.screenWidth(), engine.screenHeight(), static_cast<int>(FontLibrary::Shared().state()),
          TextFontFace()};
}

template <class Sink>
void UiDrawCache::Describe(Sink& put) const {
  for (const Part& part : parts_) {
    if (part.canvas) {
      put(part.canvas->ScaleFactor());
      put(part.canvas->sortingOrder);
    }
    if (const RectTransform* r = part.rect) {
      put(r->anchorMin);
      put(r->anchorMax);
      put(r->pivot);
      put(r->anchoredPosition);
      put(r->sizeDelta);
    }
    put(part.selectable && part.selectable->pressed());
    for (const Image* image : part.images) {
      put(image->color);
      put(image->preserveAspect);
      put(image->sprite());
    }
    for (const Text* text : part.texts) {
      put(text->text());
      put(text->fontSize);
      put(text->color);
      put(text->alignment);
      put(text->bestFit);
      put(text->minSize);
      put(text->wrap);
    }
  }
}

bool UiDrawCache::Replay(Engine& engine, Painter& painter) {
  if (!valid_ || engine.scene().revision() != sceneRevision_ || painter.renderer() != renderer_ ||
      !(Now(engine) == around_))
    return false;
  Checker check{described_};
  Describe(check);
  if (!check.same || check.at != described_.size()) return false;
  painter.Draw(commands_);
  return true;
}

void UiDrawCache::Store(Engine& engine, Surroundings around, const std::vector<UiElement>& elements,
                        Painter& painter, size_t mark) {
  valid_ = painter.CopySince(mark, commands_);
  if (!valid_) return;
  parts_.clear();
  for (const UiElement& element : elements) {
    const GameObject& object = *element.object;
    Part part{nullptr, object.GetComponent<RectTransform>(), object.GetComponent<Selectable>(), {}, {}};
    for (const auto& c : object.components()) {
      if (!c->awoken()) continue;
      if (const auto* canvas = dynamic_cast<const Canvas*>(c.get())) part.canvas = canvas;
      if (const auto* image = dynamic_cast<const Image*>(c.get())) part.images.push_back(image);
      else if (const auto* text = dynamic_cast<const Text*>(c.get())) part.texts.push_back(text);
    }
    parts_.push_back(std::move(part));
  }
  sceneRevision_ = engine.scene().revision();
  renderer_ = painter.renderer();
  around_ = around;
  described_.clear();
  Writer write{described_};
  Describe(write);
}

}  // namespace ideora
