#pragma once
// What the two ad services hand back to the game. Every callback and event is
// queued by the service and delivered by the engine at one point of the frame
// (see engine.h), never from inside the call that caused it.
#include <functional>
#include <string>
#include <vector>

namespace ideora {

// The full-width banner: the service picks its height for the screen.
enum class AdSize { SmartBanner };
enum class AdPosition { Bottom, Top };

// Ad requests carry nothing: no keywords, no targeting, no test devices.
struct AdRequest {
  class Builder {
   public:
    AdRequest Build() const { return {}; }
  };
};

struct InitializationStatus {
  bool ready = true;
};

struct AdFailedToLoadEventArgs {
  std::string Message;
};

struct EventArgs {};

// One event of an ad: handlers run in the order they were added, each with
// the ad that raised it (as an opaque sender) and the event's arguments.
template <class Args>
class AdEvent {
 public:
  using Handler = std::function<void(const void* sender, const Args&)>;
  AdEvent& operator+=(Handler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
  }
  void Raise(const void* sender, const Args& args) const {
    // A copy: a handler may subscribe more handlers while this one runs.
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& h : handlers) h(sender, args);
  }

 private:
  std::vector<Handler> handlers_;
};

// The five events both ad kinds raise.
struct AdEvents {
  AdEvent<EventArgs> OnAdLoaded;
  AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
  AdEvent<EventArgs> OnAdOpening;
  AdEvent<EventArgs> OnAdClosed;
  AdEvent<EventArgs> OnAdLeavingApplication;
};

}  // namespace ideora
