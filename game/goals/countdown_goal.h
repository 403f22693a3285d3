#pragma once
// Goal detectors that need their condition to hold for three seconds: they
// count the bodies of one kind touching their object in the game-wide counter
// `Settings::TargetCounts`, and when it lands on their goal value a countdown
// flashes three, two, one on a panel and samples the counter once a second.
// Three good samples solve the level; one bad sample stops it silently.
// A detector that counts tagged bodies needs its goal value of them in play;
// one that counts drawn bodies needs none, the player can always draw more.
#include <cstdint>
#include <string_view>

#include "game/goals/goal_need.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace ideora {

class GameObject;
class SettingsPopup;

class CountdownGoal : public Component, public GoalDetector {
 public:
  void Fields(FieldVisitor& v) override;
  // The counter is shared by every detector of a level and starts at 0.
  void Start() override;
  GoalNeed Need() const override;

  // Starts the countdown unless one is running (or one already solved the level).
  void CountDownThreeSecond();

  Ref<SettingsPopup> Msg_CountDown;  // hidden in the authored scene; carries an Image
  ResourceRef CountDown3;
  ResourceRef CountDown2;
  ResourceRef CountDown1;

 protected:
  // One notification about `other`: `delta` is +1 when it arrives, -1 when it leaves.
  void CountStep(const GameObject* other, int delta);

  virtual bool Counts(const GameObject& other) const = 0;
  virtual std::int32_t GoalValue() const = 0;
  virtual bool LogsCount() const { return false; }
  // The tag of the level's bodies the goal value counts; empty when it
  // counts bodies the player makes.
  virtual std::string_view NeededTag() const { return {}; }

 private:
  // Creates the routine; its first step (the first digit) runs at once.
  Routine CountDown();
  bool OnGoal() const;
  void ShowDigit(const ResourceRef& digit);
  void HidePanel();
};

// Notified by solid contacts.
class ContactCountdownGoal : public CountdownGoal {
 public:
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
};

// Counts contacts with bodies tagged "Target" and logs every new count.
class TargetCountdownGoal : public ContactCountdownGoal {
 protected:
  bool Counts(const GameObject& other) const override;
  bool LogsCount() const override { return true; }
  std::string_view NeededTag() const override { return "Target"; }
};

// The goal value is authored.
class CheckCompletedCount final : public TargetCountdownGoal {
 public:
  static constexpr const char* kTypeName = "CheckCompletedCount";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  std::int32_t TargetCounts = 0;

 protected:
  std::int32_t GoalValue() const override { return TargetCounts; }
};

class CountOne final : public TargetCountdownGoal {
 public:
  static constexpr const char* kTypeName = "CountOne";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::int32_t GoalValue() const override { return 1; }
};

class CountTwo final : public TargetCountdownGoal {
 public:
  static constexpr const char* kTypeName = "CountTwo";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::int32_t GoalValue() const override { return 2; }
};

// Solved by keeping every "Target" body off the object.
class LiftObject final : public TargetCountdownGoal {
 public:
  static constexpr const char* kTypeName = "LiftObject";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::int32_t GoalValue() const override { return 0; }
};

// Exactly one contact of any body.
class AnythingTouch final : public ContactCountdownGoal {
 public:
  static constexpr const char* kTypeName = "AnythingTouch";
  const char* TypeName() const override { return kTypeName; }

 protected:
  bool Counts(const GameObject&) const override { return true; }
  std::int32_t GoalValue() const override { return 1; }
};

// Exactly one drawn body inside the object's trigger area.
class Trigger_AnythingTouch final : public CountdownGoal {
 public:
  static constexpr const char* kTypeName = "Trigger_AnythingTouch";
  const char* TypeName() const override { return kTypeName; }
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 protected:
  bool Counts(const GameObject& other) const override;
  std::int32_t GoalValue() const override { return 1; }
};

}  // namespace ideora
