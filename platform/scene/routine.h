#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine CountDown() {
//     panel->Open();
//     co_await WaitForSeconds(0.4f);   // seconds of game time
//     co_await WaitForUnscaledSeconds(0.05); // also under a covering ad
//     co_await NextFrame();
//     co_await EndOfFrame();
//     co_await WaitForLoad(operation); // a background scene load
//   }
//   StartRoutine(CountDown());         // first step runs inside this call
//
// A routine belongs to the component that started it and ends with it.
#include "platform/core/coroutine.h"
#include <exception>
#include <utility>
#include <memory>
#include <vector>

namespace ideora {

class Component;
class Log;
struct LoadOperation;

struct RoutineWait {
  enum class Kind { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Load };
  Kind kind = Kind::None;
  double seconds = 0;                    // for (Unscaled)Seconds: relative until scheduled
  std::shared_ptr<LoadOperation> load;   // for Load
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) { Reset(); handle_ = std::exchange(other.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

// Awaitables.
struct WaitSet {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
inline WaitSet WaitForSeconds(double seconds) { return {{RoutineWait::Kind::Seconds, seconds, {}}}; }
// Seconds of the frames' own clock, which runs on while a full-screen ad
// stops the scene's: for the interface's own delays, not the level's.
inline WaitSet WaitForUnscaledSeconds(double seconds) { return {{RoutineWait::Kind::UnscaledSeconds, seconds, {}}}; }
inline WaitSet NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
inline WaitSet EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, {}}}; }
inline WaitSet WaitForLoad(std::shared_ptr<LoadOperation> op) {
  return {{RoutineWait::Kind::Load, 0, std::move(op)}};
}

// The clocks a routine's waits count on: game time, the unscaled clock
// (Time::unscaledTime) and the frame number.
struct RoutineClock {
  double now = 0;
  double unscaledNow = 0;
  long long frame = 0;
};

// Steps the routines of one engine.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Log& log) : log_(log) {}
  ~RoutineScheduler();

  // `clock` is what the routine's relative waits count from.
  void Start(Component& owner, Routine routine, RoutineClock clock);
  // After Update: resumes routines whose wait (seconds, next frame, load) is
  // over. While the scene is being left, only routines of objects that
  // survive loads run; the others wait (and end with their scene).
  void ResumeFrame(RoutineClock clock, bool sceneLeaving = false);
  // While the scene's time stands still: only the waits on the unscaled clock.
  void ResumeUnscaled(RoutineClock clock, bool sceneLeaving = false);
  // After rendering: resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame(RoutineClock clock, bool sceneLeaving = false);
  // Ends every routine of `owner` (its component is going away).
  void StopAll(const Component& owner);
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Component> owner;
    const Component* ownerRaw;
    Routine::Handle handle;
    double resumeAt = 0;
    long long frameStarted = 0;
  };
  enum class Phase { Frame, Unscaled, EndOfFrame };
  void Resume(Phase phase, RoutineClock clock, bool sceneLeaving);
  // Runs one step; false once the routine has ended (or failed).
  bool Step(Entry& entry, RoutineClock clock);
  void Schedule(Entry& entry, RoutineClock clock);
  bool Ready(const Entry& entry, Phase phase, RoutineClock clock) const;

  Log& log_;
  std::vector<Entry> entries_;
  bool resuming_ = false;
  Routine::Handle running_{};
  bool runningStopped_ = false;
  std::vector<Entry> started_;  // started while resuming: joined afterwards
};

}  // namespace ideora
