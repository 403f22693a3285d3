#pragma once
// The rewarded-video ad service as the game sees it: start-up with one text,
// readiness by placement, and a show whose outcome comes back once through
// the callback of the show options.
#include <functional>
#include <string>

namespace ideora {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  // False while a video is showing: one video at a time.
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId, ShowOptions options) = 0;
};

}  // namespace ideora
