#include "platform/scene/game_object.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace ideora {

Engine& Component::engine() const { return owner_->engine(); }

// A component not yet on an object is drawn by nothing: its first look
// arrives with the object's own change of the scene.
void Component::LooksChanged() const {
  if (owner_) owner_->scene().LooksChanged();
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Engine& GameObject::engine() const { return scene_.engine(); }

GameObject* GameObject::FindChild(std::string_view name) const {
  for (Transform* c : transform_.children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  for (const auto& c : components_)
    if (c->awoken_) c->OnLayerChanged();
}

// Only SetActive and reparenting change the answer, and both count as a
// change of the scene: the walk up the parents runs once per change, not
// once per component every phase of every frame.
bool GameObject::activeInHierarchy() const {
  const std::uint64_t revision = scene_.revision();
  if (activeKnownAt_ == revision) return activeKnown_;
  bool active = true;
  for (const Transform* t = &transform_; t && active; t = t->parent()) active = t->gameObject().activeSelf_;
  activeKnown_ = active;
  activeKnownAt_ = revision;
  return active;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (typeName == c->TypeName()) return c.get();
  return nullptr;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(component);
  scene_.Changed();
  if (live_ && !template_ && activeInHierarchy()) {
    Component& c = *component;
    engine().Guard(c, [&] {
      scene_.MarkAwoken(c);
      c.Awake();
      if (!c.enabledCalled_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
      }
    });
  }
}

void GameObject::SetActiveSelfQuietly(bool active) {
  activeSelf_ = active;
  scene_.Changed();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  scene_.Changed();
  if (!live_ || template_) return;
  const bool nowActive = activeInHierarchy();
  if (nowActive && !wasActive) WakeAndEnable();
  if (!nowActive && wasActive) Disable();
}

// Wakes (first time) and enables every component of this now-active subtree,
// stopping at children that are themselves inactive.
void GameObject::WakeAndEnable() {
  std::vector<std::shared_ptr<Component>> list = components_;
  for (auto& c : list) {
    engine().Guard(*c, [&] {
      if (!c->awoken_) {
        scene_.MarkAwoken(*c);
        c->Awake();
      }
    });
  }
  for (auto& c : list) {
    engine().Guard(*c, [&] {
      if (!c->enabledCalled_ && activeInHierarchy()) { c->enabledCalled_ = true; c->OnEnable(); }
    });
  }
  for (Transform* child : std::vector<Transform*>(transform_.children()))
    if (child->gameObject().activeSelf_) child->gameObject().WakeAndEnable();
}

void GameObject::Disable() {
  for (auto& c : std::vector<std::shared_ptr<Component>>(components_)) {
    if (!c->enabledCalled_) continue;
    c->enabledCalled_ = false;
    engine().Guard(*c, [&] { c->OnDisable(); });
  }
  for (Transform* child : std::vector<Transform*>(transform_.children()))
    if (child->gameObject().activeSelf_) child->gameObject().Disable();
}

}  // namespace ideora
