#pragma once
// References held in component fields. A reference reads as empty once its
// target has been destroyed, so game code can ask "is the target gone?"
// instead of holding a dangling pointer.
#include <memory>
#include <typeindex>

namespace ideora {

class GameObject;
class Component;

// Type-erased side of a reference, used by scene loading and cloning.
class RefBase {
 public:
  virtual ~RefBase() = default;
  // Points the reference at `object`, or at its component of the reference's
  // type; false when the object has no such component.
  virtual bool BindTo(GameObject* object) = 0;
  virtual GameObject* TargetObject() const = 0;
  virtual const char* TargetTypeName() const = 0;
  virtual void Reset() = 0;
};

// Ref<GameObject> or Ref<SomeComponent>.
template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(T* target) { Set(target); }  // NOLINT: assigning a pointer is the natural spelling

  T* get() const { return target_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Ref& operator=(T* target) { Set(target); return *this; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  bool BindTo(GameObject* object) override;
  GameObject* TargetObject() const override;
  const char* TargetTypeName() const override;
  void Reset() override { target_.reset(); }

 private:
  void Set(T* target);
  std::weak_ptr<T> target_;
};

}  // namespace ideora
