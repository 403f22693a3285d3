/*
 * Gives scene tests two components to put in their JSON: one that logs the callbacks it receives,
 * one that holds a number and references for loading to fill in. Recorders append to a single
 * static list, so the order of calls across several objects can be compared directly; the
 * EngineTest constructor empties it before a test starts. RegisterTestComponents adds both types
 * to the registry that the test engine is built with.
 */
#pragma once
// Test components: `Recorder` writes every callback it gets into one shared
// list as "<object>:<event>", `Holder` carries references and a value.
#include <string>
#include <vector>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora::testing {

class Recorder final : public ComponentOf<Recorder> {
 public:
  static constexpr const char* kTypeName = "Recorder";
  static inline std::vector<std::string> events;

  void Fields(FieldVisitor& v) override {
    v.Field("fixed", recordFixed);
    v.Field("routine", runRoutine);
  }
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  // "Start" is logged before the routine is launched, so it precedes "r0" in the list.
  void Start() override {
    Add("Start");
    if (runRoutine) engine().StartRoutine(*this, Steps());
  }
  // Fixed steps can crowd out the other entries, so a scene may turn them off with "fixed": false.
  void FixedUpdate() override {
    if (recordFixed) Add("FixedUpdate");
  }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void OnCollisionEnter2D(const Collision2D& c) override { Add("Enter " + Name(c.gameObject)); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("Exit " + Name(c.gameObject)); }
  void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter " + other.gameObject().name()); }
  void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit " + other.gameObject().name()); }

  bool recordFixed = true;
  bool runRoutine = false;

 private:
  // A collision hands over a pointer, which is checked here; the trigger callbacks get a reference
  // and need no such check.
  static std::string Name(const GameObject* o) { return o ? o->name() : "<none>"; }
  void Add(const std::string& what) { events.push_back(gameObject().name() + ":" + what); }
  // Stamps carry the frame number, as in "A:r0@5", so a test can tell whether two steps ran in the
  // same frame or how many frames a wait took. At the fixture's default 0.02 s per frame, the 0.4
  // s wait is about 20 frames.
  Routine Steps() {
    auto stamp = [this](const char* step) {
      Add(std::string(step) + "@" + std::to_string(engine().time().frameCount));
    };
    stamp("r0");
    co_await WaitForSeconds(0.4);
    stamp("r1");
    co_await NextFrame();
    stamp("r2");
    co_await EndOfFrame();
    stamp("r3");
  }
};

class Holder final : public ComponentOf<Holder> {
 public:
  static constexpr const char* kTypeName = "Holder";
  void Fields(FieldVisitor& v) override {
    v.Field("value", value);
    v.Field("inside", inside);
    v.Field("outside", outside);
    v.Field("body", body);
    // Exposes the increment under a name, so that a test can see in `value` how often the method
    // was called.
    v.Method("Bump", [this] { ++value; });
  }
  std::int32_t value = 0;
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Ref<Rigidbody2D> body;
};

inline void RegisterTestComponents(ComponentRegistry& r) { r.Add<Recorder>().Add<Holder>(); }

}  // namespace ideora::testing
