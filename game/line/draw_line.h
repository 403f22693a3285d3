#pragma once
// The controller of a line level. Drawing phase: the player draws lines
// through empty space (points over any collider are skipped) and each lifted
// line becomes a body of thin pieces. A tap on the protagonist "Mouse" starts
// the watching phase: it and every "Gravity" body fall under full gravity,
// goal detectors decide success, and a timer fails a run that has come to
// rest or has lasted 20 seconds.
#include "game/line/line_points.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class LineRenderer;
class PolygonCollider2D;
class Collider2D;
class Text;

class DrawLine final : public ComponentOf<DrawLine> {
 public:
  static constexpr const char* kTypeName = "DrawLine";
  // Seconds after the tap before a run at rest may fail, how long it must then
  // stay at rest, and the limit of a run whatever it does.
  static constexpr double kRestAfter = 5;
  static constexpr double kRestWindow = 2;
  static constexpr double kRunLimit = 20;
  // Both watched bodies are at rest below this speed on each axis, world units per second.
  static constexpr float kRestSpeed = 0.1f;
  // Gravity scale of a released line.
  static constexpr float kLineGravityScale = 0.5f;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // True once the rest timer or the run limit failed the level.
  bool failedByTimer() const { return failedByTimer_; }
  bool isMousePressed() const { return isMousePressed_; }
  double timecounter() const { return timecounter_; }
  double timecounter2() const { return timecounter2_; }
  GameObject* currentLine() const { return ObjectLine_.get(); }
  // True once a line has been finished as a body in this level.
  bool hasFinishedLine() const { return hasFinishedLine_; }

  Ref<LineRenderer> linerender;
  Ref<Collider2D> edge;  // authored, unused
  Ref<PolygonCollider2D> poly;
  line::LinePoints pointsList;  // world units, z = 0
  Ref<Text> message;            // authored, unused
  Ref<GameObject> Mouse;
  Ref<GameObject> Cheese;
  Ref<GameObject> Line;  // line template
  Ref<GameObject> Msg_Fail;

 private:
  void Press();
  void Release();
  void Extend();
  void Watch();
  void StartLine();
  void StartWatching();
  // The current line's object goes away when it has fewer than 2 points.
  void DropShortLine();
  Vec3 PointerWorld() const;
  Collider2D* ColliderAt(Vec3 world) const;

  bool isMousePressed_ = false;
  Vec3 mousePos_{};
  double timecounter_ = 0;   // seconds since the watching phase began
  double timecounter2_ = 0;  // seconds of the current rest window
  Ref<GameObject> ObjectLine_;
  bool IsLineEnd_ = true;
  bool failedByTimer_ = false;
  bool hasFinishedLine_ = false;
};

}  // namespace ideora
