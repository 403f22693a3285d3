/*
 * Owns the scene's objects and carries them through creation, cloning, waking and removal. Clones
 * are built dormant by CloneHierarchy and enter the scene through Adopt, which wakes their
 * components. Destroy only marks and queues; FlushDestroys later hands the queued objects to
 * Remove, which runs the closing callbacks and drops them from the list, and ClearForLoad uses the
 * same Remove for a scene switch. Callbacks can change the scene while these loops run, so they
 * walk copies of the lists. The revision counter tells the per-hook component lists when to
 * rebuild.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <unordered_map>

#include "platform/scene/engine.h"
#include "platform/scene/field_copy.h"

namespace ideora {
namespace {

// Lists parents before their children, with the root first. CloneHierarchy depends on this order
// to find each parent's copy and to return the root's copy at the front.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

Scene::~Scene() {
  // Children hold raw parent pointers: unlink before the objects go.
  for (auto& o : objects_) o->transform().parent_ = nullptr;
  // Links in both directions are cut across all objects before the first is freed, so none is left
  // pointing at a relative that has already gone.
  for (auto& o : objects_) o->transform().children_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  object->live_ = true;
  if (parent) {
    object->transform().SetParent(parent);
    // A child made under a template is dormant too; otherwise lookups could return it.
    object->template_ = parent->gameObject().template_;
  }
  objects_.push_back(object);
  Changed();
  return *object;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name() == name && !o->destroyPending_ && !o->template_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag() == tag && !o->destroyPending_ && !o->template_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag() == tag && !o->destroyPending_ && !o->template_ && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// Takes the first match at each level and does not go back: if two siblings are called "Panel" and
// only the second has a "Title", "Panel/Title" gives null. An empty path also gives null.
GameObject* Scene::FindByPath(std::string_view path) const {
  const GameObject* current = nullptr;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    if (!current) {
      for (const auto& o : objects_)
        if (!o->transform().parent() && o->name() == part) { next = o.get(); break; }
    } else {
      for (Transform* child : current->transform().children())
        if (child->gameObject().name() == part) { next = &child->gameObject(); break; }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

// Works in three passes: objects, then components, then field values. A reference to a component
// is bound by searching the target object, so all copied components must exist before the first
// field is copied. The template and persistent flags are not carried over, so a clone of a
// template is an ordinary object that can wake.
std::vector<std::shared_ptr<GameObject>> Scene::CloneHierarchy(const GameObject& original) {
  std::vector<GameObject*> sources;
  CollectSubtree(const_cast<GameObject&>(original), sources);

  std::unordered_map<GameObject*, GameObject*> copyOf;
  std::vector<std::shared_ptr<GameObject>> copies;
  for (GameObject* src : sources) {
    auto copy = std::make_shared<GameObject>(*this, src->name());
    copy->tag_ = src->tag_;
    copy->layer_ = src->layer_;
    copy->SetActiveSelfQuietly(src->activeSelf_);
    copy->transform_.localPosition_ = src->transform_.localPosition_;
    copy->transform_.localRotation_ = src->transform_.localRotation_;
    copy->transform_.localScale_ = src->transform_.localScale_;
    // The parent's copy is already in the map because parents come first. The root's copy gets no
    // parent, so it lands at the scene root with the original's local values.
    if (src != &original) copy->transform_.SetParent(&copyOf.at(&src->transform_.parent()->gameObject())->transform_);
    copyOf[src] = copy.get();
    copies.push_back(copy);
  }
  // An object outside the copied hierarchy maps to itself, so a reference to it stays shared
  // between original and clone.
  const ObjectRemap remap = [&](GameObject* o) {
    auto it = copyOf.find(o);
    return it == copyOf.end() ? o : it->second;
  };
  for (GameObject* src : sources) {
    GameObject* copy = copyOf[src];
    for (const auto& c : src->components_) {
      auto made = engine_.registry().Create(c->TypeName());
      if (!made) {
        engine_.log().Error(std::string("Instantiate: component type not registered: ") + c->TypeName());
        continue;
      }
      // Stored directly instead of through Attach: the component must not wake until its fields
      // are filled in, which Adopt sees to.
      made->owner_ = copy;
      copy->components_.push_back(made);
    }
  }
  for (GameObject* src : sources) {
    GameObject* copy = copyOf[src];
    for (size_t i = 0; i < copy->components_.size(); ++i)
      CopyFields(*src->components_[i], *copy->components_[i], remap);
  }
  return copies;
}

GameObject& Scene::Instantiate(const GameObject& original) {
  auto copies = CloneHierarchy(original);
  GameObject& root = *copies.front();
  Adopt(std::move(copies));
  return root;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, float rotation) {
  // Placed before it wakes, so physics creates its body in place.
  auto copies = CloneHierarchy(original);
  // The reference outlives the move below, as Adopt puts the same shared object into objects_.
  GameObject& root = *copies.front();
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  Adopt(std::move(copies));
  return root;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // The whole subtree is marked, which hides it from Find and makes a second Destroy on any part a
  // no-op. Only the top object is queued, since Remove gathers the children itself.
  for (GameObject* o : subtree) o->destroyPending_ = true;
  destroyQueue_.push_back(object.weak_from_this());
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  // Only whole hierarchies survive: the root carries its children along.
  Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  std::vector<GameObject*> subtree;
  CollectSubtree(t->gameObject(), subtree);
  for (GameObject* o : subtree) o->persistent_ = true;
}

void Scene::Remove(GameObject& root) {
  Changed();
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) {
    // Iterates over a copy because a callback may add components to this object. Components that
    // never woke get neither OnDisable nor OnDestroy.
    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
      if (!c->awoken_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        engine_.Guard(*c, [&] { c->OnDisable(); });
      }
      engine_.Guard(*c, [&] { c->OnDestroy(); });
      // Comes after OnDestroy so that routines started by that callback are ended as well.
      engine_.routines().StopAll(*c);
    }
  }
  root.transform().SetParent(nullptr);
  // Keep the objects alive until every one is unlinked from the list.
  std::vector<std::shared_ptr<GameObject>> keep;
  std::erase_if(objects_, [&](const std::shared_ptr<GameObject>& o) {
    if (std::find(subtree.begin(), subtree.end(), o.get()) == subtree.end()) return false;
    keep.push_back(o);
    return true;
  });
  for (auto& o : keep) o->transform().children_.clear();
}

// Each distinct hook mask has its own cached list, rebuilt when the revision has moved on. The
// result refers into activeByHook_, and a call with a new mask may move it, so copy the list
// before running any callback, as ForEachActiveComponent does.
const std::vector<Component*>& Scene::ActiveComponents(unsigned hook) {
  auto it = std::find_if(activeByHook_.begin(), activeByHook_.end(),
                         [&](const ComponentList& l) { return l.hook == hook; });
  // A number never equals its own complement, so the new entry counts as stale and is filled
  // below.
  if (it == activeByHook_.end()) it = activeByHook_.insert(activeByHook_.end(), {hook, ~revision_, {}});
  if (it->revision == revision_) return it->components;
  it->components.clear();
  for (const auto& o : objects_) {
    if (!o->live_ || o->template_ || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components_)
      if (c->awoken_ && (c->Hooks() & hook)) it->components.push_back(c.get());
  }
  it->revision = revision_;
  return it->components;
}

void Scene::FlushDestroys() {
  // Destroying may queue more (OnDestroy of one object destroying another).
  while (!destroyQueue_.empty()) {
    // Taken out first, so that Destroy calls made by callbacks go into a fresh queue, which the
    // outer loop picks up in its next round.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& w : queue)
      if (auto o = w.lock()) Remove(*o);
  }
}

void Scene::ClearForLoad(std::string newName) {
  name_ = std::move(newName);
  leaving_ = true;  // contacts that end as the objects go are told to no one
  // Collected first because Remove erases from objects_. Testing roots is enough: children go or
  // stay with their root.
  std::vector<std::shared_ptr<GameObject>> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->persistent_) roots.push_back(o);
  for (auto& r : roots) Remove(*r);
  destroyQueue_.clear();
  leaving_ = false;
}

void Scene::DestroyAll() {
  // With no survivors left, ClearForLoad treats every root as removable.
  for (auto& o : objects_) o->persistent_ = false;
  ClearForLoad("");
}

// All objects are live and listed before the first Awake, so a callback can find the others of its
// group. Then each object in turn gets Awake on all its components before OnEnable on any;
// inactive objects and templates are passed over.
void Scene::Adopt(std::vector<std::shared_ptr<GameObject>> objects) {
  Changed();
  for (auto& o : objects) o->live_ = true;
  objects_.insert(objects_.end(), objects.begin(), objects.end());
  for (auto& o : objects) {
    if (o->template_ || o->destroyPending_ || !o->activeInHierarchy()) continue;
    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
      // An earlier callback may have woken this component already.
      if (c->awoken_) continue;
      MarkAwoken(*c);
      engine_.Guard(*c, [&] { c->Awake(); });
    }
    // Copied afresh to include components added during Awake. The activity test is repeated
    // because an Awake may have switched the object off.
    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
      if (c->enabledCalled_ || !o->activeInHierarchy()) continue;
      c->enabledCalled_ = true;
      engine_.Guard(*c, [&] { c->OnEnable(); });
    }
  }
}

}  // namespace ideora
