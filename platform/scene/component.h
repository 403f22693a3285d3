#pragma once
// Base of everything attached to a GameObject. The engine calls the lifecycle
// hooks in the frame order documented in engine.h; every hook is optional.
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/scene/fields.h"

namespace ideora {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  virtual const char* TypeName() const = 0;
  // Declares the component's fields (and callable operations) once.
  virtual void Fields(FieldVisitor& /*visitor*/) {}

  // Once, when the object first becomes active (at load, Instantiate or AddComponent).
  virtual void Awake() {}
  // Once, before the first FixedUpdate or Update the component gets.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Every fixed step (seconds of game time: Time::fixedDeltaTime), before the physics step.
  virtual void FixedUpdate() {}
  // Which of the three above the type has its own of; frames call only
  // those, so a screen of many buttons does not pay for their empty hooks.
  enum Hook : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllHooks = 7 };
  virtual unsigned Hooks() const { return kAllHooks; }
  // When the component's object becomes active or inactive in the hierarchy (after Awake).
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics events, delivered after the physics step (never inside it).
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  // The object's layer changed (physics re-filters its shapes).
  virtual void OnLayerChanged() {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  // Assigns a field that decides how the component is drawn; a new value is
  // counted by the scene (Scene::looksRevision), so no kept drawing of the
  // old look is shown again. Such fields are private and set only here.
  template <class T, class U>
  void SetLook(T& field, U&& value) {
    if (field == value) return;
    field = std::forward<U>(value);
    LooksChanged();
  }
  void LooksChanged() const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
};

// Convenience for component classes: `class Foo : public ComponentOf<Foo>`
// with `static constexpr const char* kTypeName = "Foo";`.
template <class Derived>
class ComponentOf : public Component {
 public:
  const char* TypeName() const override { return Derived::kTypeName; }
  unsigned Hooks() const override {
    using Plain = void (Component::*)();
    return (std::is_same_v<decltype(&Derived::Update), Plain> ? 0u : kUpdate) |
           (std::is_same_v<decltype(&Derived::LateUpdate), Plain> ? 0u : kLateUpdate) |
           (std::is_same_v<decltype(&Derived::FixedUpdate), Plain> ? 0u : kFixedUpdate);
  }
};

}  // namespace ideora
