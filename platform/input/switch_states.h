#pragma once
// Buttons or keys that go down and up, seen frame by frame. A switch changes
// at most once per frame, so a press and a release that arrive between the
// same two frames are both seen: the press this frame, the release the next.
#include <bitset>
#include <cstddef>

namespace ideora {

template <std::size_t N>
class SwitchStates {
 public:
  void BeginFrame() {
    pressed_.reset();
    released_.reset();
  }

  // False when switch `index` has already changed this frame; the caller
  // keeps the event for the next frame.
  bool Apply(std::size_t index, bool down) {
    if (pressed_.test(index) || released_.test(index)) return false;
    if (down) {
      pressed_.set(index);
    } else {
      released_.set(index);
    }
    held_.set(index, down);
    return true;
  }

  bool held(std::size_t index) const { return held_.test(index); }
  bool pressed(std::size_t index) const { return pressed_.test(index); }
  bool released(std::size_t index) const { return released_.test(index); }

 private:
  std::bitset<N> held_, pressed_, released_;
};

}  // namespace ideora
