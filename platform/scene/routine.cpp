/*
 * Holds suspended coroutines, each with its owner and the moment its wait ends, and resumes them
 * in the frame phase that suits the wait. Start takes over a coroutine that has already run to its
 * first wait; a resume call then tests each entry with Ready, runs one Step and either schedules
 * the next wait or destroys the coroutine. The flags resuming_, running_ and runningStopped_ let a
 * step call Start or StopAll from inside such a pass.
 */
#include "platform/scene/routine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/load_operation.h"

namespace ideora {
namespace {
// Game time accumulates in steps of the frame time; a wait of 0.4 s must not
// miss its frame by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

// The exception lives in the promise, inside the coroutine frame, so this has to run before the
// handle is destroyed.
void ReportFailure(Log& log, Routine::Handle h) {
  if (!h.promise().error) return;
  try {
    std::rethrow_exception(h.promise().error);
  } catch (const std::exception& e) {
    log.Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    log.Error("routine failed");
  }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) e.handle.destroy();
  for (auto& e : started_) e.handle.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine, RoutineClock clock) {
  Routine::Handle h = routine.release();
  if (!h) return;
  // The body runs up to its first wait when the coroutine is called, so one without waits, or one
  // that threw at once, is already finished here.
  if (h.done()) {
    ReportFailure(log_, h);
    h.destroy();
    return;
  }
  Entry entry{owner.weak_from_this(), &owner, h, 0, clock.frame};
  Schedule(entry, clock);
  (resuming_ ? started_ : entries_).push_back(entry);
}

// Turns a relative wait into a moment on its own clock: 0.4 s asked for at now = 10.0 gives
// resumeAt = 10.4. It counts from the clock passed in, so a late resume is not made up for.
void RoutineScheduler::Schedule(Entry& entry, RoutineClock clock) {
  const RoutineWait& w = entry.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::Seconds: entry.resumeAt = clock.now + w.seconds; break;
    case RoutineWait::Kind::UnscaledSeconds: entry.resumeAt = clock.unscaledNow + w.seconds; break;
    default: entry.resumeAt = clock.now;
  }
  entry.frameStarted = clock.frame;
}

bool RoutineScheduler::Ready(const Entry& e, Phase phase, RoutineClock clock) const {
  const RoutineWait& w = e.handle.promise().wait;
  // Unscaled waits can end in the Frame phase as well as the Unscaled one.
  if (w.kind == RoutineWait::Kind::UnscaledSeconds)
    return phase != Phase::EndOfFrame && clock.unscaledNow + kTimeEpsilon >= e.resumeAt;
  if (phase != Phase::Frame) return phase == Phase::EndOfFrame && w.kind == RoutineWait::Kind::EndOfFrame;
  switch (w.kind) {
    // A wait set in frame 7 is over from frame 8 on.
    case RoutineWait::Kind::NextFrame: return clock.frame > e.frameStarted;
    case RoutineWait::Kind::Seconds: return clock.now + kTimeEpsilon >= e.resumeAt;
    case RoutineWait::Kind::Load: return !w.load || w.load->isDone;
    case RoutineWait::Kind::EndOfFrame: return false;
    default: return true;
  }
}

bool RoutineScheduler::Step(Entry& entry, RoutineClock clock) {
  // Cleared first, or a step that suspends without setting a wait would be scheduled on the old
  // one.
  entry.handle.promise().wait = {};
  entry.handle.resume();
  if (entry.handle.done()) {
    ReportFailure(log_, entry.handle);
    return false;
  }
  Schedule(entry, clock);
  return true;
}

void RoutineScheduler::Resume(Phase phase, RoutineClock clock, bool sceneLeaving) {
  resuming_ = true;
  // `entries_` does not grow while resuming (new routines wait in `started_`),
  // so indices stay valid; stopped routines are nulled and swept afterwards.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.handle) continue;
    // The lock keeps the component alive for the whole step.
    const auto owner = e.owner.lock();
    if (!owner) { e.handle.destroy(); e.handle = {}; continue; }
    if (sceneLeaving && !owner->gameObject().persistent()) continue;
    if (!Ready(e, phase, clock)) continue;
    running_ = e.handle;
    runningStopped_ = false;
    const bool alive = Step(e, clock);
    running_ = {};
    if (!alive || runningStopped_) { e.handle.destroy(); e.handle = {}; }
  }
  resuming_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  for (auto& e : started_) entries_.push_back(e);
  started_.clear();
}

void RoutineScheduler::ResumeFrame(RoutineClock clock, bool sceneLeaving) { Resume(Phase::Frame, clock, sceneLeaving); }
void RoutineScheduler::ResumeUnscaled(RoutineClock clock, bool sceneLeaving) {
  Resume(Phase::Unscaled, clock, sceneLeaving);
}
void RoutineScheduler::ResumeEndOfFrame(RoutineClock clock, bool sceneLeaving) {
  Resume(Phase::EndOfFrame, clock, sceneLeaving);
}

void RoutineScheduler::StopAll(const Component& owner) {
  auto stop = [&](std::vector<Entry>& list) {
    for (auto& e : list) {
      // The raw address still matches once the weak reference has expired; it is compared, not
      // dereferenced.
      if (!e.handle || e.ownerRaw != &owner) continue;
      // A routine cannot be destroyed while it runs: it ends after its step.
      if (e.handle == running_) { runningStopped_ = true; continue; }
      e.handle.destroy();
      e.handle = {};
    }
  };
  stop(entries_);
  stop(started_);
  if (!resuming_) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  std::erase_if(started_, [](const Entry& e) { return !e.handle; });
}

}  // namespace ideora
