#pragma once
// A scene object: name, tag, layer, active flag, a transform, and components
// looked up by type. Objects are owned by the Scene; hold them through Ref.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace ideora {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  static constexpr const char* kTypeName = "GameObject";

  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Awakens and enables (or disables) the components below it whose state changes.
  void SetActive(bool active);

  // Templates are dormant: they never wake, never simulate, and serve Instantiate.
  bool isTemplate() const { return template_; }
  bool persistent() const { return persistent_; }
  bool destroyPending() const { return destroyPending_; }

  // Scene loading sets these before the object is live.
  void InitLoaded(int layer, bool activeSelf, bool isTemplate) {
    layer_ = layer;
    SetActiveSelfQuietly(activeSelf);
    template_ = isTemplate;
  }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The first direct child of that name, or null.
  GameObject* FindChild(std::string_view name) const;
  Scene& scene() const { return scene_; }
  Engine& engine() const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Adds a component; on a live active object it wakes at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  void Attach(std::shared_ptr<Component> component);

 private:
  friend class Scene;
  // Before the object is live: no component hears of it.
  void SetActiveSelfQuietly(bool active);
  void WakeAndEnable();
  void Disable();

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  mutable std::uint64_t activeKnownAt_ = ~std::uint64_t{0};  // scene revision of activeKnown_
  mutable bool activeKnown_ = true;
  bool template_ = false;
  bool persistent_ = false;
  bool live_ = false;  // part of the running scene (set once loading finished)
  bool destroyPending_ = false;
  Transform transform_{*this};
  std::vector<std::shared_ptr<Component>> components_;
};

// Ref<T> needs the complete types above.
template <class T>
void Ref<T>::Set(T* target) {
  if (!target) { target_.reset(); return; }
  if constexpr (std::is_same_v<T, GameObject>) {
    target_ = target->weak_from_this();
  } else {
    target_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
}
template <class T>
bool Ref<T>::BindTo(GameObject* object) {
  if (!object) { target_.reset(); return true; }
  if constexpr (std::is_same_v<T, GameObject>) {
    Set(object);
    return true;
  } else {
    T* c = object->GetComponent<T>();
    Set(c);
    return c != nullptr;
  }
}
template <class T>
GameObject* Ref<T>::TargetObject() const {
  T* t = get();
  if constexpr (std::is_same_v<T, GameObject>) return t;
  else return t ? &t->gameObject() : nullptr;
}
template <class T>
const char* Ref<T>::TargetTypeName() const { return T::kTypeName; }

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace ideora
