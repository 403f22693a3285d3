#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <filesystem>
#include <future>

#include "platform/core/quote_input.h"
#include "platform/core/threads.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

// Objects built per frame during a background load: small enough that the
// menu keeps drawing smoothly, large enough that a level loads in a few frames.
constexpr int kObjectsPerFrame = 6;
// Share of the progress bar the file read and parse take.
constexpr float kParseShare = 0.2f;

bool IsSceneName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ')) return false;
  return true;
}

}  // namespace

struct SceneManager::Background {
  std::shared_ptr<LoadOperation> op;
  std::future<ParsedScenePtr> parse;
  std::string parseError;
  std::unique_ptr<SceneBuilder> builder;
  bool ready = false;  // built, waiting for the frame's switch point
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
  if (background_ && background_->parse.valid()) background_->parse.wait();
}

const std::string& SceneManager::activeSceneName() const { return engine_.scene().name(); }

std::string SceneManager::ScenePath(std::string_view name) const {
  return engine_.assetsDir() + "/scenes/" + std::string(name) + ".json";
}

std::string SceneManager::CannotLoad(std::string_view name) const {
  if (!IsSceneName(name) || (!engine_.project().scenes.empty() && !engine_.project().HasScene(name)))
    return "Scene " + QuoteInput(name) + " is not in the build";
  std::error_code error;
  if (!std::filesystem::is_regular_file(ScenePath(name), error))
    return ScenePath(name) + ": cannot be read";
  return "";
}

void SceneManager::LoadScene(std::string_view name) {
  if (const std::string why = CannotLoad(name); !why.empty()) {
    engine_.log().Error(why);
    return;
  }
  pendingName_ = std::string(name);
  pending_ = true;
  engine_.scene().SetLeaving(true);
}

void SceneManager::CancelBackground() {
  if (!background_) return;
  if (background_->parse.valid()) background_->parse.wait();
  background_->op->failed = background_->op->isDone = true;
  background_.reset();
}

std::shared_ptr<LoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<LoadOperation>();
  op->sceneName = std::string(name);
  if (const std::string why = CannotLoad(name); !why.empty()) {
    engine_.log().Error(why);
    op->failed = op->isDone = true;
    return op;
  }
  CancelBackground();
  background_ = std::make_unique<Background>();
  background_->op = op;
  auto* bg = background_.get();
  background_->parse = std::async(kBackgroundLaunch, [path = ScenePath(name), assets = engine_.assetsDir(), bg] {
    return ParseSceneFile(path, assets, bg->parseError);
  });
  return op;
}

void SceneManager::AdvanceBackgroundLoad() {
  if (!background_ || background_->ready) return;
  Background& bg = *background_;
  if (!bg.builder) {
    // Deferred work (no threads) reports at once and parses here, in this frame.
    if (bg.parse.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    ParsedScenePtr parsed = bg.parse.get();
    if (!parsed) {
      engine_.log().Error(bg.parseError);
      bg.op->failed = bg.op->isDone = true;
      background_.reset();
      return;
    }
    bg.builder = std::make_unique<SceneBuilder>(engine_.scene(), engine_.registry(), engine_.project(),
                                                std::move(parsed));
    bg.op->progress = kParseShare;
    return;
  }
  const bool finished = bg.builder->Step(kObjectsPerFrame);
  if (bg.builder->failed()) {
    engine_.log().Error(bg.builder->error());
    bg.op->failed = bg.op->isDone = true;
    background_.reset();
    return;
  }
  // Never report 1 before the switch: a bar full before the scene is there lies.
  // The builder's share can dip when a built object brings many children to
  // the queue; the bar never moves back.
  bg.op->progress = std::max(bg.op->progress, kParseShare + (1 - kParseShare) * 0.95f * bg.builder->progress());
  bg.ready = finished;
}

bool SceneManager::Activate(std::string_view name, SceneBuild build) {
  CancelBackground();  // asked for by the scene that goes now
  engine_.scene().ClearForLoad(std::string(name));
  engine_.scene().Adopt(std::move(build.objects));
  return true;
}

bool SceneManager::LoadNow(std::string_view name) {
  if (engine_.inFrame()) {  // objects of the running phase must outlive it
    LoadScene(name);
    return pending_ && pendingName_ == name;
  }
  if (const std::string why = CannotLoad(name); !why.empty()) {
    engine_.log().Error(why);
    return false;
  }
  std::string error;
  ParsedScenePtr parsed = ParseSceneFile(ScenePath(name), engine_.assetsDir(), error);
  SceneBuild build;
  if (!parsed || !BuildScene(engine_.scene(), engine_.registry(), engine_.project(), std::move(parsed), build, error)) {
    engine_.log().Error(error);
    return false;
  }
  return Activate(name, std::move(build));
}

bool SceneManager::LoadNowFromJson(std::string_view name, std::string_view json) {
  if (engine_.inFrame()) {
    engine_.log().Error("a scene cannot replace the running one in the middle of a frame");
    return false;
  }
  std::string error;
  ParsedScenePtr parsed = ParseSceneText(json, std::string(name) + ".json", engine_.assetsDir(), error);
  SceneBuild build;
  if (!parsed || !BuildScene(engine_.scene(), engine_.registry(), engine_.project(), std::move(parsed), build, error)) {
    engine_.log().Error(error);
    return false;
  }
  return Activate(name, std::move(build));
}

void SceneManager::ApplyPending() {
  if (pending_) {
    pending_ = false;
    // Refused once read: the scene that was leaving stays and goes on.
    if (!LoadNow(pendingName_)) engine_.scene().SetLeaving(false);
    return;
  }
  if (background_ && background_->ready) {
    auto bg = std::move(background_);
    Activate(bg->op->sceneName, bg->builder->Take());
    bg->op->progress = 1;
    bg->op->isDone = true;
  }
}

}  // namespace ideora
