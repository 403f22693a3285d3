#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine CountDown() {
//     panel->Open();
//     co_await WaitForSeconds(0.4f);   // seconds of game time
//     co_await NextFrame();
//     co_await EndOfFrame();
//     co_await WaitForLoad(operation); // a background scene load
//   }
//   StartRoutine(CountDown());         // first step runs inside this call
//
// A routine belongs to the component that started it and ends with it.
#include <coroutine>
#include <exception>
#include <utility>
#include <memory>
#include <vector>

namespace ideora {

class Component;
class Log;
struct LoadOperation;

struct RoutineWait {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame, Load };
  Kind kind = Kind::None;
  double seconds = 0;                    // for Seconds: relative until scheduled
  std::shared_ptr<LoadOperation> load;   // for Load
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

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
inline WaitSet NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
inline WaitSet EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, {}}}; }
inline WaitSet WaitForLoad(std::shared_ptr<LoadOperation> op) {
  return {{RoutineWait::Kind::Load, 0, std::move(op)}};
}

// Steps the routines of one engine. Times are seconds of game time.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Log& log) : log_(log) {}
  ~RoutineScheduler();

  // `now` is the game time the routine's relative waits count from.
  void Start(Component& owner, Routine routine, double now, long long frame);
  // After Update: resumes routines whose wait (seconds, next frame, load) is
  // over. While the scene is being left, only routines of objects that
  // survive loads run; the others wait (and end with their scene).
  void ResumeFrame(double now, long long frame, bool sceneLeaving = false);
  // After rendering: resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame(double now, long long frame, bool sceneLeaving = false);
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
  void Resume(bool endOfFrame, double now, long long frame, bool sceneLeaving);
  // Runs one step; false once the routine has ended (or failed).
  bool Step(Entry& entry, double now, long long frame);
  void Schedule(Entry& entry, double now, long long frame);
  bool Ready(const Entry& entry, bool endOfFrame, double now, long long frame) const;

  Log& log_;
  std::vector<Entry> entries_;
  bool resuming_ = false;
  Routine::Handle running_{};
  bool runningStopped_ = false;
  std::vector<Entry> started_;  // started while resuming: joined afterwards
};

}  // namespace ideora
