#pragma once
// What the drawing controller and the in-level interface share about the
// rewarded video: the one placement, start-up, readiness, the show request
// and the three outcome log lines.
#include <functional>

#include "platform/ads/rewarded_video_service.h"

namespace ideora {

class Component;
class Engine;
class Log;

inline constexpr const char* kRewardedPlacement = "rewardedVideo";

void StartRewardedVideo(Engine& engine);
bool RewardedVideoReady(Engine& engine);
// Asks for a video when one is ready (else nothing at all). The outcome
// reaches `handle` only while `owner` lives: a result that arrives after its
// scene was left touches nothing of the new one.
void ShowRewardedVideo(Component& owner, std::function<void(ShowResult)> handle);
// Writes the outcome's log line; true when the video was watched to the end.
bool LogShowResult(Log& log, ShowResult result);

}  // namespace ideora
