#pragma once
// The per-level drawing controller. Each frame it reads the first touch,
// drives the pointer body that chases the finger, starts a stroke when a
// touch may draw, samples it while the finger moves, turns it into a body
// when the finger lifts, and scores the level once a goal is met, or shows
// the level failed once no goal can be met any more.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/drawing/outline_rule.h"
#include "game/goals/goal_watch.h"
#include "platform/ads/rewarded_video_service.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace ideora {

class Text;
class LineRenderer;
class PolygonCollider2D;
class Rigidbody2D;
class Collider2D;
class SettingsPopup;

enum class ColliderTypeChoices : std::int32_t { Polygon_Collider = 0, Edge_Collider = 1 };
enum class overlapHandlingChoices : std::int32_t { Follow_The_Edge = 0, Cut_After_Collision = 1, None = 2 };

class DrawingManager final : public ComponentOf<DrawingManager> {
 public:
  static constexpr const char* kTypeName = "DrawingManager";
  // Strokes started in the current level (taps included); one per process.
  static std::int32_t cloneNumber;

  DrawingManager();
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void StartStroke();
  void DrawVisibleLine();
  // Rebuilds `newVerticies2` from body points P_0..P_k (k >= 1).
  void BuildOutline(const std::vector<Vec2>& bodyPoints, std::size_t count);
  void CalculatesPrevCenterOfMassAndMass(float width);
  // The finger lifted: the current stroke becomes a body (or a dot).
  void TouchEnded();

  void NextLevel();
  void Reload();
  void Menu();
  // No goal of the level can be met any more (the panel follows a beat later).
  bool failed() const { return failed_; }
  void StopGame() { isStop = true; }
  void StartGame() { isStop = false; }
  // A rewarded video when one is ready; watched to the end, it shows the hint.
  void ShowRewardedAd();
  // The hint panel with this level's solution picture.
  void ShowHint();

  Ref<Text> message;
  Ref<Text> message2;
  Ref<Text> message3;
  Ref<GameObject> Message;
  Ref<Text> Title;
  Ref<SettingsPopup> Msg_LevelCompleted;
  // Opened a moment after a body the goals need is lost; nothing is scored.
  Ref<SettingsPopup> Msg_LevelFailed;
  Ref<GameObject> Msg_Hint;
  Ref<Text> DrawCount;
  Ref<Text> DrawCountCompleted;
  Ref<GameObject> HintButton;
  Ref<GameObject> Stars;
  Ref<LineRenderer> pathLineRenderer;
  Ref<PolygonCollider2D> pathPolygonCollider;
  Ref<Rigidbody2D> pathRigidbody;
  Color c1, c2;
  std::int32_t posCount = 0;
  float destroyCounter = 0;
  float colliderAngle = 0;               // radians
  std::shared_ptr<std::vector<Vec2>> newVerticies;  // body points (shared with DestroyPath)
  std::vector<Vec2> newVerticies2;       // outline
  std::vector<Vec2> newVerticies_;       // line samples
  bool isStop = false;
  Ref<GameObject> path;                  // stroke template
  Ref<GameObject> dot;
  Ref<GameObject> dot2;
  Ref<GameObject> massCenter;
  Ref<GameObject> mousePointer;
  Ref<GameObject> massCenterClone;
  Ref<GameObject> clone;
  Vec2 centerOfMass{};
  std::int32_t centerOfMassCount = 0;
  Ref<Collider2D> hit;       // last query at the pointer's position
  Ref<Collider2D> mouseRay;  // last query at the touch point
  LayerMask layerMask;
  bool mouseHit = false;
  bool canDraw = true;
  Color colorStart, colorEnd;
  ResourceRef material;  // physics material of every stroke
  float widthStart = 0, widthEnd = 0;  // world units
  float verticesDistance = 0;          // world units
  bool fixedPosition = false;
  bool isPermanent = false;
  float lifeTime = 0;  // seconds
  ColliderTypeChoices colliderType = ColliderTypeChoices::Polygon_Collider;
  bool showMassCenter = false;
  std::int32_t massCenterPrecision = 0;
  bool dynamicMass = false;
  float massScale = 0;
  float gravityScale = 0;
  overlapHandlingChoices overlapHandling = overlapHandlingChoices::Follow_The_Edge;
  bool freezeWhileDrawing = false;
  std::string tagCantDraw;
  std::vector<std::string> tagsCantdraw;

 private:
  void ForceSettings();
  void TouchBegan(Vec3 touchWorld);
  void TouchMoved(Vec3 touchWorld, float sampleDistance);
  void SampleLift(Vec3 touchWorld);
  void AddSample(float sampleDistance);
  void CheckCompletion();
  // Fails the level when no goal can be met any more, unless it is won.
  void WatchGoals(const Camera* camera);
  Routine ShowFailedAfterBeat();
  void ResetSettings();
  void RefreshHintButton();
  void HandleShowResult(ShowResult result);
  Vec3 LinePointOfPointer() const;
  Vec2 StrokePointOfPointer() const;
  void SetCounters(std::int32_t value);
  // False, with the reason logged, for a scene that cannot be opened.
  bool CanOpen(const std::string& scene);
  void LoadScene(const std::string& name);
  // Sets the stroke collider's points to the outline, saying what it kept
  // of the one before when the collider holds that one.
  void HandOutlineToCollider();
  // Flashes what the lift cuts off the line beyond its first `bodyPoints`.
  void ShowCutTail(std::size_t bodyPoints);

  GoalWatch goals_;
  // The level's ground, found once: the playfield reaches below it.
  Ref<GameObject> ground_;
  // Failed levels accept no win.
  bool failed_ = false;
  // The finger whose touch began the current stroke, while it is down.
  std::optional<int> strokeFinger_;
  // The outline rule's memory, so a growing stroke's sample computes only
  // its new cross-sections.
  OutlineRule outline_;
  // Enough to know whether the stroke's collider still holds the outline
  // built before the last one, which is what the last one kept
  // cross-sections of.
  std::size_t outlineKept_ = 0;            // cross-sections the last outline kept of the one before
  std::uint64_t outlineBuilds_ = 0;        // outlines built so far
  Ref<PolygonCollider2D> outlineHolder_;   // the collider last handed an outline
  std::uint64_t heldOutlineBuild_ = 0;     // which outline that was
  std::uint64_t heldOutlineRevision_ = 0;  // the collider's paths revision right after
};

}  // namespace ideora
