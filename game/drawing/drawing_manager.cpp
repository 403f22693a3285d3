#include "game/drawing/drawing_manager.h"

#include <algorithm>
#include <cmath>

#include "game/ads/ad_control.h"
#include "game/ads/rewarded_video.h"
#include "game/audio/sound.h"
#include "game/drawing/freeze_moving.h"
#include "game/drawing/motion_ghosts.h"
#include "game/drawing/stroke_cues.h"
#include "game/goals/playfield.h"
#include "game/screens/settings_popup.h"
#include "game/state/settings.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/target_joint2d.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ideora {

// Counts the bodies drawn in this scene. Being static it outlives the component, so Start sets it
// back to 0. It names the clones and is the number that CheckCompletion scores.
std::int32_t DrawingManager::cloneNumber = 0;

namespace {

// Long enough to see the body go before the panel tells why.
constexpr double kFailBeatSeconds = 1.0;

const char* StarSprite(int stars) {
  switch (stars) {
    case 3: return "3Stars";
    case 2: return "2Stars";
    case 1: return "1Star";
    default: return "NoStar";
  }
}

}  // namespace

DrawingManager::DrawingManager() : newVerticies(std::make_shared<std::vector<Vec2>>()) {}

void DrawingManager::Fields(FieldVisitor& v) {
  v.Field("message", message);
  v.Field("message2", message2);
  v.Field("message3", message3);
  v.Field("Message", Message);
  v.Field("Title", Title);
  v.Field("Msg_LevelCompleted", Msg_LevelCompleted);
  v.Field("Msg_LevelFailed", Msg_LevelFailed);
  v.Field("Msg_Hint", Msg_Hint);
  v.Field("DrawCount", DrawCount);
  v.Field("DrawCountCompleted", DrawCountCompleted);
  v.Field("HintButton", HintButton);
  v.Field("Stars", Stars);
  v.Field("c1", c1);
  v.Field("c2", c2);
  v.Field("path", path);
  v.Field("dot", dot);
  v.Field("dot2", dot2);
  v.Field("massCenter", massCenter);
  v.Field("layerMask", layerMask);
  v.Field("material", material);
  // Authors may set these; the set-up overwrites them (see ForceSettings).
  v.Field("colorStart", colorStart);
  v.Field("colorEnd", colorEnd);
  v.Field("widthStart", widthStart);
  v.Field("widthEnd", widthEnd);
  v.Field("verticesDistance", verticesDistance);
  v.Field("fixedPosition", fixedPosition);
  v.Field("isPermanent", isPermanent);
  v.Field("lifeTime", lifeTime);
  v.Field("colliderType", colliderType, {"Polygon_Collider", "Edge_Collider"});
  v.Field("showMassCenter", showMassCenter);
  v.Field("massCenterPrecision", massCenterPrecision);
  v.Field("dynamicMass", dynamicMass);
  v.Field("massScale", massScale);
  v.Field("gravityScale", gravityScale);
  v.Field("overlapHandling", overlapHandling, {"Follow_The_Edge", "Cut_After_Collision", "None"});
  v.Field("freezeWhileDrawing", freezeWhileDrawing);
  v.Field("tagCantDraw", tagCantDraw);
  v.Method("NextLevel", [this] { NextLevel(); });
  v.Method("Reload", [this] { Reload(); });
  v.Method("Menu", [this] { Menu(); });
  v.Method("StopGame", [this] { StopGame(); });
  v.Method("StartGame", [this] { StartGame(); });
  v.Method("ShowRewardedAd", [this] { ShowRewardedAd(); });
  v.Method("ShowHint", [this] { ShowHint(); });
}

// Has to run before Start splits tagCantDraw and copies colours and widths to the template, since
// both steps read the values set here.
void DrawingManager::ForceSettings() {
  colorStart = colorEnd = Color::White();
  lifeTime = 2;
  massCenterPrecision = 5;
  massScale = 0.5f;
  gravityScale = 0.5f;
  colliderType = ColliderTypeChoices::Polygon_Collider;
  widthStart = widthEnd = 0.2f;
  verticesDistance = 0.2f;
  fixedPosition = false;
  showMassCenter = false;
  freezeWhileDrawing = false;
  isPermanent = true;
  dynamicMass = true;
  overlapHandling = overlapHandlingChoices::Cut_After_Collision;
  tagCantDraw = "Wall,Ground,Target,Block";
}

void DrawingManager::Awake() {
  // A line level's own actions leave its over flag set on the way out; an
  // attempt here must not start already over, or it would score itself. (A
  // game state that comes with this scene is made fresh, not over.)
  if (Settings* settings = Settings::control.get()) settings->isLevelCompleted = false;
}

void DrawingManager::Start() {
  Engine& e = engine();
  const int onDraw = e.project().LayerIndex("OnDraw");
  e.physics().IgnoreLayerCollision(onDraw, onDraw, true);
  mousePointer = e.scene().Find("MousePointer");
  cloneNumber = 0;
  ForceSettings();
  tagsCantdraw.clear();
  for (size_t from = 0;;) {
    const size_t comma = tagCantDraw.find(',', from);
    tagsCantdraw.push_back(tagCantDraw.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  // Every stroke is a copy of the template, so configuring it once configures them all.
  if (path) pathLineRenderer = path->GetComponent<LineRenderer>();
  if (pathLineRenderer) {
    pathLineRenderer->useWorldSpace = false;
    pathLineRenderer->material = ResourceRef{"Flat"};
    pathLineRenderer->startColor = colorStart;
    pathLineRenderer->endColor = colorEnd;
    pathLineRenderer->startWidth = widthStart;
    pathLineRenderer->endWidth = widthEnd;
  }
  posCount = 0;
  if (Title) Title->SetText("L" + std::to_string(Settings::control->SelectedLevel));
  AdControl::SetBannerShown(false);
  StartRewardedVideo(engine());
  RefreshHintButton();
  isStop = false;
  failed_ = false;
  goals_.Collect(e.scene());
  ground_ = e.scene().Find("Ground");
}

void DrawingManager::RefreshHintButton() {
  // Readiness is sampled only when this is called: at the start of the level and after a completed
  // stroke.
  if (HintButton) HintButton->SetActive(RewardedVideoReady(engine()));
}

void DrawingManager::ShowRewardedAd() {
  ShowRewardedVideo(*this, [this](ShowResult result) { HandleShowResult(result); });
}

void DrawingManager::HandleShowResult(ShowResult result) {
  if (LogShowResult(engine().log(), result)) ShowHint();
}

void DrawingManager::ShowHint() {
  if (!Msg_Hint) return;
  for (Transform* child : Msg_Hint->transform().children()) {
    // The first child named "Image" takes the picture; for level 4 that is "Hint_Level4".
    if (child->gameObject().name() != "Image") continue;
    // A level without a hint picture gets an empty image; the panel still opens.
    if (auto* image = child->gameObject().GetComponent<Image>())
      image->SetSprite("Hint_Level" + std::to_string(Settings::control->SelectedLevel));
    break;
  }
  Msg_Hint->SetActive(true);
}

void DrawingManager::Update() {
  if (isStop) return;
  Input& input = engine().input();
  Camera* camera = Camera::Main(engine());
  Vec3 world{};
  if (input.touchCount() > 0 && camera) {
    const Vec2 screen = input.GetTouch(0).position;
    world = camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0));
    if (mousePointer)
      if (auto* joint = mousePointer->GetComponent<TargetJoint2D>()) joint->SetTarget(world.xy());
  }
  // A stroke belongs to the finger that began it as the first touch. Another
  // finger that becomes the first touch when it lifts never saw its own
  // begin here, so it neither extends nor ends anything.
  if (input.touchCount() > 0) {
    const Touch& touch = input.GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
      strokeFinger_ = touch.fingerId;
      TouchBegan(world);
    } else if (strokeFinger_ == touch.fingerId) {
      if (touch.phase == TouchPhase::Moved) TouchMoved(world, verticesDistance);
      if (touch.phase == TouchPhase::Ended) SampleLift(world);
      // Taken away by the system, the touch ends its stroke as a lift does:
      // otherwise the stroke stays half made and the next touch is blocked.
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        strokeFinger_.reset();
        TouchEnded();
      }
    }
  }
  WatchGoals(camera);
  CheckCompletion();
}

void DrawingManager::WatchGoals(const Camera* camera) {
  if (failed_ || Settings::control->isLevelCompleted) return;
  if (!camera || !goals_.Hopeless(PlayfieldOf(*camera, ground_.get()))) return;
  failed_ = true;
  engine().log().Info("Level failed: a body its goal needs is out of play");
  engine().StartRoutine(*this, ShowFailedAfterBeat());
}

Routine DrawingManager::ShowFailedAfterBeat() {
  co_await WaitForSeconds(kFailBeatSeconds);
  // A stroke under way is finished as a lift would, so nothing stays half made.
  if (strokeFinger_) {
    strokeFinger_.reset();
    TouchEnded();
  }
  isStop = true;
  if (Msg_LevelFailed) Msg_LevelFailed->Open();
}

void DrawingManager::TouchBegan(Vec3 w) {
  if (Message) Message->SetActive(false);
  for (GameObject* loose : engine().scene().FindGameObjectsWithTag("Gravity"))
    if (auto* rb = loose->GetComponent<Rigidbody2D>()) rb->SetConstraints(kFreezeNone);
  mouseRay = engine().physics().OverlapPoint(w.xy(), layerMask);
  FreezeMoving::freeze = true;
  for (const std::string& tag : tagsCantdraw)
    if (mouseRay && mouseRay->gameObject().tag() == tag) canDraw = false;
  if (auto* ghosts = gameObject().GetComponent<MotionGhosts>()) ghosts->Clear();
  if (!canDraw)
    if (auto* cues = gameObject().GetComponent<StrokeCues>()) cues->RefusedStart(w.xy());
  if (!canDraw || !mousePointer) return;
  mousePointer->transform().SetPosition(w);
  mousePointer->transform().SetLocalScale({widthEnd, widthEnd, widthEnd});
  StartStroke();
  centerOfMassCount = 0;
  centerOfMass = {0, 0};
}

void DrawingManager::TouchMoved(Vec3 w, float sampleDistance) {
  Physics2D& physics = engine().physics();
  if (overlapHandling == overlapHandlingChoices::Cut_After_Collision && mousePointer)
    hit = physics.OverlapPoint(mousePointer->transform().position().xy(), layerMask);
  mouseRay = physics.OverlapPoint(w.xy(), layerMask);
  if (!canDraw) return;
  if (hit) {
    mouseHit = true;
    if (message3) message3->SetText(hit->gameObject().name());
  }
  const std::string* tag = mouseRay ? &mouseRay->gameObject().tag() : nullptr;
  if (!tag || (*tag != "Block" && *tag != "Target")) AddSample(sampleDistance);
}

// Samples come one a frame at most, each past the sample spacing, and the
// pointer chases the finger a step behind, so a stroke would end up to a
// spacing (more when drawn fast) short of where the finger lifted. The lift
// takes one last sample under the same rules as a move, with the pointer
// brought to the finger first when the finger is in the open and no farther
// than a sample spacing (no farther than a move's samples jump between their
// point checks). A tap, which never took a sample, stays a tap.
void DrawingManager::SampleLift(Vec3 w) {
  constexpr float kLiftSampleDistance = 0.03f;  // 2.4 px of the 720x1280 frame
  if (!canDraw || !clone || !mousePointer || posCount == 0) return;
  Transform& pointer = mousePointer->transform();
  if (Distance(pointer.position().xy(), w.xy()) <= verticesDistance &&
      !engine().physics().OverlapPoint(w.xy(), layerMask))
    pointer.SetPosition(w);
  TouchMoved(w, kLiftSampleDistance);
}

// Takes the camera's z off the pointer's: a pointer at (2, 1, -10) with the camera at z -10 gives
// the line point (2, 1, 0).
Vec3 DrawingManager::LinePointOfPointer() const {
  const Camera* camera = Camera::Main(engine());
  const float cameraZ = camera ? camera->transform().position().z : 0.0f;
  return mousePointer->transform().position() - Vec3(0, 0, cameraZ);
}

// Relative to the clone. StartStroke sets the clone at the origin, so these points equal world
// positions while it stays there, and DrawVisibleLine compares them as such.
Vec2 DrawingManager::StrokePointOfPointer() const {
  return (mousePointer->transform().position() - clone->transform().position()).xy();
}

void DrawingManager::SetCounters(std::int32_t value) {
  if (DrawCount) DrawCount->SetText(std::to_string(value));
  if (DrawCountCompleted) DrawCountCompleted->SetText(std::to_string(value));
}

void DrawingManager::StartStroke() {
  Scene& scene = engine().scene();
  clone = &scene.Instantiate(*path, mousePointer->transform().position(), 0);
  clone->SetName("Drawing" + std::to_string(cloneNumber));
  SetCounters(cloneNumber + 1);
  // Raised after naming: the first stroke is "Drawing0" while the counters already show 1.
  cloneNumber += 1;
  pathLineRenderer = clone->GetComponent<LineRenderer>();
  pathRigidbody = clone->GetComponent<Rigidbody2D>();
  // Kinematic until TouchEnded, so that gravity does not pull the body away while it is being
  // drawn.
  pathRigidbody->SetKinematic(true);
  pathRigidbody->SetGravityScale(gravityScale);
  // The copy was made at the pointer; at the origin and unrotated, pointer positions can serve as
  // its local points.
  clone->transform().SetPosition({0, 0, 0});
  clone->transform().SetRotation(0);
  pathRigidbody->SetCenterOfMass({0, 0});
  pathLineRenderer->startColor = colorStart;
  pathLineRenderer->endColor = colorEnd;
  pathLineRenderer->startWidth = widthStart;
  pathLineRenderer->endWidth = widthEnd;
  // newVerticies holds the points of the body, newVerticies_ those of the visible line, and
  // newVerticies2 the outline built from the body points. The first two differ once mouseHit is
  // set.
  newVerticies->clear();
  newVerticies_.clear();
  newVerticies2.clear();
  posCount = 0;
  pathLineRenderer->SetPositionCount(1);
  pathLineRenderer->SetPosition(0, LinePointOfPointer());
  newVerticies->push_back(StrokePointOfPointer());
  newVerticies_.push_back(StrokePointOfPointer());
  pathPolygonCollider = clone->GetComponent<PolygonCollider2D>();
  // The list is empty here, so the copy does not keep the template's shape. DrawVisibleLine
  // supplies the first outline with the second body point.
  pathPolygonCollider->SetPoints(newVerticies2);
}

void DrawingManager::DrawVisibleLine() { AddSample(verticesDistance); }

void DrawingManager::AddSample(float sampleDistance) {
  if (!clone || !mousePointer) return;  // the stroke of this touch is gone (level left mid-stroke)
  const Vec2 p = mousePointer->transform().position().xy();
  if (!(Distance(p, newVerticies_.at(posCount)) > sampleDistance)) return;
  posCount += 1;
  pathLineRenderer->SetPositionCount(posCount + 1);
  pathLineRenderer->SetPosition(posCount, LinePointOfPointer());
  newVerticies_.push_back(StrokePointOfPointer());
  if (mouseHit) return;  // cut mode: the line grows, the body does not
  newVerticies->push_back(StrokePointOfPointer());
  BuildOutline(*newVerticies, newVerticies->size());
  HandOutlineToCollider();
  pathPolygonCollider->SetSharedMaterial(material);
}

// Records how much of the previous outline survived and numbers the build; HandOutlineToCollider
// needs both to decide whether a partial update is valid.
void DrawingManager::BuildOutline(const std::vector<Vec2>& points, std::size_t count) {
  outlineKept_ = outline_.Build(points, count, widthStart, widthEnd, newVerticies2, colliderAngle);
  ++outlineBuilds_;
}

// What the new outline keeps of the one before is worth telling the
// collider only when it holds that one: built just before, handed to it,
// and not changed since.
void DrawingManager::HandOutlineToCollider() {
  PolygonCollider2D* collider = pathPolygonCollider.get();
  // If this collider was last given build 4 and this is build 5, outlineKept_ describes what it
  // holds. Another collider, a build in between or a changed revision gets the whole outline.
  if (outlineHolder_ == collider && heldOutlineBuild_ + 1 == outlineBuilds_ &&
      collider->pathsRevision() == heldOutlineRevision_)
    collider->SetPoints(newVerticies2, outlineKept_);
  else
    collider->SetPoints(newVerticies2);
  outlineHolder_ = collider;
  heldOutlineBuild_ = outlineBuilds_;
  // Read after SetPoints, so that it marks the outline just handed over and a later change shows
  // up as a different number.
  heldOutlineRevision_ = collider->pathsRevision();
}

// Despite its name, `width` is the number of body points. Each segment adds its midpoint once per
// started fifth of a unit, so longer segments weigh more: at precision 5 a length of 0.25 gives d
// = 1.25 and counts twice, a length of 0.5 counts three times. TouchEnded divides the sum by
// centerOfMassCount.
void DrawingManager::CalculatesPrevCenterOfMassAndMass(float width) {
  const std::vector<Vec2>& p = *newVerticies;
  const int n = static_cast<int>(width);
  for (int i = 0; i + 1 < n; ++i) {
    const float d = Distance(p[i], p[i + 1]) * static_cast<float>(massCenterPrecision);
    // False only for a distance that is not a number, which would otherwise spoil the sum.
    if (d >= 0) {
      const int times = static_cast<int>(std::floor(d)) + 1;
      const Vec2 mid = (p[i] + p[i + 1]) / 2.0f;
      for (int j = 0; j < times; ++j) centerOfMass += mid;
      centerOfMassCount += times;
    }
  }
  // The list already includes the end point here, so more than 2 entries means at least two body
  // points.
  if (dynamicMass && p.size() > 2) pathRigidbody->SetMass(pathRigidbody->mass() + width);
}

void DrawingManager::TouchEnded() {
  FreezeMoving::freeze = false;
  if (canDraw && clone && mousePointer) {
    if (auto* pointerCollider = mousePointer->GetComponent<CircleCollider2D>()) pointerCollider->SetTrigger(true);
    mouseHit = false;
    newVerticies2.clear();
    const std::size_t n = newVerticies->size();  // body points before the end point
    newVerticies->push_back(StrokePointOfPointer());
    BuildOutline(*newVerticies, n);
    HandOutlineToCollider();
    pathPolygonCollider->SetSharedMaterial(material);
    CalculatesPrevCenterOfMassAndMass(static_cast<float>(n));
    clone->SetLayer(engine().project().LayerIndex("Drawing"));
    ShowCutTail(n);
    pathLineRenderer->SetPositionCount(static_cast<int>(n));
    for (std::size_t j = 0; j < n; ++j) pathLineRenderer->SetPosition(static_cast<int>(j), Vec3((*newVerticies)[j]));
    pathRigidbody->SetMass(dynamicMass ? massScale * pathRigidbody->mass() : massScale);
    centerOfMass = {centerOfMass.x / static_cast<float>(centerOfMassCount),
                    centerOfMass.y / static_cast<float>(centerOfMassCount)};
    const bool degenerate = n < 2 || (widthStart == 0 && widthEnd == 0);
    if (!degenerate) pathRigidbody->SetCenterOfMass(centerOfMass);
    if (showMassCenter && massCenter) {
      massCenterClone = &engine().scene().Instantiate(*massCenter, transform().position(), 0);
      massCenterClone->transform().SetParent(&clone->transform());
      massCenterClone->transform().SetPosition({centerOfMass.x, centerOfMass.y, 0});
    }
    pathRigidbody->SetKinematic(fixedPosition);
    posCount = 0;
    const Vec3 first = pathLineRenderer->positionCount() > 0 ? pathLineRenderer->GetPosition(0) : Vec3((*newVerticies)[0]);
    if (degenerate) {
      cloneNumber -= 1;
      engine().scene().Destroy(*clone);
      if (dot) {
        GameObject& d = engine().scene().Instantiate(*dot, first, 0);
        d.SetName("Drawing" + std::to_string(cloneNumber));
      }
      SetCounters(cloneNumber + 1);
      cloneNumber += 1;
    } else {
      if (dot2) {
        const Vec3 last = pathLineRenderer->GetPosition(static_cast<int>(n) - 1);
        for (const Vec3& at : {first, last}) {
          GameObject& marker = engine().scene().Instantiate(*dot2, at, 0);
          marker.transform().SetParent(&clone->transform());
          marker.transform().SetPosition(at);
        }
      }
      RefreshHintButton();
    }
  }
  canDraw = true;
  FreezeMoving::freeze = false;
  // A touch that did not draw ends here too: the last body keeps the one it has.
  if (!fixedPosition && clone && !clone->destroyPending() && !clone->GetComponent<FreezeMoving>())
    clone->AddComponent<FreezeMoving>();
}

// The line's samples past the body's last point are about to go: they
// flash as they do, from that last point on so the mark meets the body. The
// stroke still stands at the origin, so its line points are world points.
void DrawingManager::ShowCutTail(std::size_t bodyPoints) {
  auto* cues = gameObject().GetComponent<StrokeCues>();
  const int count = pathLineRenderer->positionCount();
  if (!cues || static_cast<std::size_t>(count) <= bodyPoints) return;
  std::vector<Vec2> tail;
  for (int i = bodyPoints > 0 ? static_cast<int>(bodyPoints) - 1 : 0; i < count; ++i)
    tail.push_back(pathLineRenderer->GetPosition(i).xy());
  cues->CutTail(tail);
}

void DrawingManager::CheckCompletion() {
  Settings& settings = *Settings::control;
  if (!settings.isLevelCompleted || failed_) return;
  Sound::PlayCompleted();
  isStop = true;
  const std::int32_t level = settings.SelectedLevel;
  if (level < 1 || level > Settings::kLevelCount || static_cast<std::size_t>(level) > settings.bestdata.size() ||
      static_cast<std::size_t>(level) > settings.leveldata.size()) {
    engine().log().Error("Level " + std::to_string(level) + " has no stroke target: the result is not stored");
  } else {
    const std::int32_t b = settings.bestdata[level - 1];
    const std::int32_t c = cloneNumber;
    const int stars = c <= b ? 3 : c - b == 1 ? 2 : c - b == 2 ? 1 : 0;
    settings.leveldata[level - 1] = stars;
    if (Stars)
      if (auto* image = Stars->GetComponent<Image>()) image->SetSprite(StarSprite(stars));
    settings.Save();
  }
  if (Msg_LevelCompleted) Msg_LevelCompleted->Open();
}

// Settings carries over to the next scene; with isLevelCompleted still set, that level would count
// as solved on its first Update.
void DrawingManager::ResetSettings() {
  Settings& settings = *Settings::control;
  settings.isLevelCompleted = false;
  settings.isCountDown = false;
  settings.TargetCounts = 0;
}

void DrawingManager::LoadScene(const std::string& name) { engine().scenes().LoadScene(name); }

// The level number names the scene that is played and scored, so it only
// changes when that scene can open; otherwise the level stays as it is.
bool DrawingManager::CanOpen(const std::string& scene) {
  // An empty reason means that the scene can be loaded.
  const std::string why = engine().scenes().CannotLoad(scene);
  if (!why.empty()) engine().log().Error(why);
  return why.empty();
}

void DrawingManager::NextLevel() {
  Settings& settings = *Settings::control;
  // The last level wraps round to level 1.
  const std::int32_t next = settings.SelectedLevel < Settings::kLevelCount ? settings.SelectedLevel + 1 : 1;
  if (!CanOpen("Level" + std::to_string(next))) return;
  settings.IsReload = false;
  settings.SelectedLevel = next;
  ResetSettings();
  AdControl::ShowInterstitialHook();
  LoadScene("Level" + std::to_string(settings.SelectedLevel));
}

void DrawingManager::Reload() {
  Settings& settings = *Settings::control;
  if (!CanOpen("Level" + std::to_string(settings.SelectedLevel))) return;
  // Set before the load because Sound::Start in the new scene reads it to skip the entry sound.
  settings.IsReload = true;
  ResetSettings();
  LoadScene("Level" + std::to_string(settings.SelectedLevel));
}

// Leaves SelectedLevel alone, so the level last played stays selected in the menu.
void DrawingManager::Menu() {
  Settings& settings = *Settings::control;
  if (!CanOpen("Start")) return;
  settings.IsReload = false;
  settings.isFromGame = true;
  ResetSettings();
  LoadScene("Start");
}

}  // namespace ideora
