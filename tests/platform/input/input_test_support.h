#pragma once
// Input's frame state as short text, so tables of expected frames read at a
// glance and a failure shows the whole frame.
#include <sstream>
#include <string>
#include <utility>

#include "platform/input/input.h"

namespace ideora::input_test {

inline const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

// "0 Began (1,2); 1 Moved (3,4)" in index order; "" with no touches.
inline std::string DescribeTouches(const Input& input) {
  std::ostringstream out;
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    if (i > 0) out << "; ";
    out << t.fingerId << ' ' << PhaseName(t.phase) << " (" << t.position.x << ',' << t.position.y << ')';
  }
  return out.str();
}

// "down held", "held", "up" or "" for a button or key.
inline std::string DescribeSwitch(bool down, bool up, bool held) {
  std::string out;
  for (auto [on, word] : {std::pair{down, "down"}, std::pair{up, "up"}, std::pair{held, "held"}}) {
    if (on) out += out.empty() ? std::string(word) : std::string(" ") + word;
  }
  return out;
}

inline std::string DescribeButton(const Input& input, int button) {
  return DescribeSwitch(input.GetMouseButtonDown(button), input.GetMouseButtonUp(button),
                        input.GetMouseButton(button));
}

inline std::string DescribeKey(const Input& input, Key key) {
  return DescribeSwitch(input.GetKeyDown(key), input.GetKeyUp(key), input.GetKey(key));
}

}  // namespace ideora::input_test
