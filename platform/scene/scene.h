#pragma once
// The running set of scene objects: the active scene's objects plus those
// that survive scene loads. Owns every GameObject.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/game_object.h"

namespace ideora {

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }

  // A new empty object at the root; live objects wake at once.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // First active object with this name / tag (templates and inactive objects are not found).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Any object, active or not, by its path of names from the root ("Canvas/Panel/Title").
  GameObject* FindByPath(std::string_view path) const;

  // Clones `original` (a template or any object) with its current field values;
  // references inside the copied hierarchy point into the copy.
  GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation);
  GameObject& Instantiate(const GameObject& original);

  // Deferred: the object and its children go at the frame's destroy point.
  void Destroy(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);

  // Engine internals.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  void FlushDestroys();
  // Removes every object that does not survive loads (their OnDestroy runs).
  void ClearForLoad(std::string newName);
  // Removes everything, survivors included (engine shutdown).
  void DestroyAll();
  // Takes objects built by the loader; they wake in order once all are in.
  void Adopt(std::vector<std::shared_ptr<GameObject>> objects);
  // Runs `fn` on every component of active live objects (a snapshot: safe
  // against objects created or destroyed meanwhile).
  template <class Fn>
  void ForEachActiveComponent(Fn&& fn);

 private:
  friend class GameObject;
  void Remove(GameObject& object);
  std::vector<std::shared_ptr<GameObject>> CloneHierarchy(const GameObject& original);

  Engine& engine_;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::weak_ptr<GameObject>> destroyQueue_;
};

template <class Fn>
void Scene::ForEachActiveComponent(Fn&& fn) {
  std::vector<std::weak_ptr<Component>> snapshot;
  snapshot.reserve(objects_.size() * 2);
  for (const auto& o : objects_) {
    if (!o->live_ || o->template_ || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components_) snapshot.push_back(c);
  }
  for (const auto& w : snapshot) {
    auto c = w.lock();
    if (c && c->awoken_ && c->owner_->activeInHierarchy()) fn(*c);
  }
}

}  // namespace ideora
