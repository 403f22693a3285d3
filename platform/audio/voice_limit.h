#pragma once
// At most a few sounds of one kind at once. Each play holds one of the
// voices for a fixed time; a play that finds every voice held is dropped, so
// a pile of bodies settling never turns into a roar. Counted in game time,
// not by asking the mixer, so a silent run decides exactly as a loud one.
#include <vector>

namespace ideora {

class VoiceLimit {
 public:
  // `voices` at once, each held `holdSeconds` (seconds of game time) per play.
  VoiceLimit(int voices, double holdSeconds);

  // A voice free at `now` (seconds of game time), held from now on; -1 when
  // all are held. The voice free longest goes first, so voices take turns.
  int Take(double now);
  // How many voices are held at `now`.
  int Held(double now) const;
  int voices() const { return static_cast<int>(freeAt_.size()); }

 private:
  double hold_;
  std::vector<double> freeAt_;  // per voice, when it is free again
};

}  // namespace ideora
