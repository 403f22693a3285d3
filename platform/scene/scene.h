#pragma once
// The running set of scene objects: the active scene's objects plus those
// that survive scene loads. Owns every GameObject.
#include <cstdint>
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

  // The running scene is being left: a switch was asked for in this frame or
  // is under way. From then on none of its contacts or routines reach it
  // (objects that survive loads go on), so nothing it does lands in the next
  // scene. A switch that fails leaves it running as before.
  bool leaving() const { return leaving_; }
  void SetLeaving(bool leaving) { leaving_ = leaving; }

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
  // Runs `fn` on every awake component of active live objects, over a
  // snapshot taken first: components created meanwhile wait for the next
  // phase. Objects are only freed at the frame's destroy point and at scene
  // switches, never inside a phase, so the snapshot stays valid.
  // With `hook`, only components whose type has that hook of its own.
  template <class Fn>
  void ForEachActiveComponent(Fn&& fn, unsigned hook = Component::kAllHooks);
  // Runs `fn` once on each awake component that has not started yet and is
  // active now; inactive ones wait until they are active.
  template <class Fn>
  void ForEachUnstarted(Fn&& fn);
  // Counts changes to which objects and components exist, wake, are active
  // and how they are parented: caches of what the scene shows compare it.
  std::uint64_t revision() const { return revision_; }
  void Changed() { ++revision_; }
  // Counts changes to how components are drawn that leave the scene's shape
  // as it is (a label's text, a picture's colour, a rectangle's place):
  // caches of the drawing compare it beside revision(), so an idle frame
  // knows it is idle from two numbers instead of a walk.
  std::uint64_t looksRevision() const { return looksRevision_; }
  void LooksChanged() { ++looksRevision_; }
  // A component woke: it starts before its first update.
  void MarkAwoken(Component& c) {
    Changed();
    c.awoken_ = true;
    unstarted_.push_back(c.weak_from_this());
  }

 private:
  friend class GameObject;
  void Remove(GameObject& object);
  // The awake components of active live objects with `hook`, in scene
  // order; listed again only after the scene changed.
  const std::vector<Component*>& ActiveComponents(unsigned hook);
  struct ComponentList {
    unsigned hook;
    std::uint64_t revision;
    std::vector<Component*> components;
  };
  std::vector<ComponentList> activeByHook_;
  std::vector<std::shared_ptr<GameObject>> CloneHierarchy(const GameObject& original);

  Engine& engine_;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::weak_ptr<GameObject>> destroyQueue_;
  std::vector<std::weak_ptr<Component>> unstarted_;
  std::vector<Component*> phase_;  // reused by ForEachActiveComponent
  std::uint64_t revision_ = 0;
  std::uint64_t looksRevision_ = 0;
  bool leaving_ = false;
};

template <class Fn>
void Scene::ForEachActiveComponent(Fn&& fn, unsigned hook) {
  const std::vector<Component*>& listed = ActiveComponents(hook);
  phase_.assign(listed.begin(), listed.end());
  // Everything listed was active when listed: only a change of the scene
  // made by a component of this phase sends the rest to look again.
  const std::uint64_t listedAt = revision_;
  for (Component* c : phase_)
    if (revision_ == listedAt || c->owner_->activeInHierarchy()) fn(*c);
}

template <class Fn>
void Scene::ForEachUnstarted(Fn&& fn) {
  if (unstarted_.empty()) return;
  auto list = std::move(unstarted_);
  unstarted_.clear();
  for (auto& w : list) {
    auto c = w.lock();
    if (!c || c->started_) continue;
    if (!c->owner_->activeInHierarchy() || c->owner_->template_) {
      unstarted_.push_back(std::move(w));
      continue;
    }
    fn(*c);
  }
}

}  // namespace ideora
