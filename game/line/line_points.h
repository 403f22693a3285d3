#pragma once
// The points of the line being drawn, in drawing order, with a set beside
// them so "is this point already on the line?" costs the same for the
// thousandth point as for the first.
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"

namespace ideora::line {

class LinePoints {
 public:
  // Exact equality of every coordinate, as the list itself would compare.
  bool Contains(Vec3 p) const { return seen_.count(Key{p}) != 0; }
  void Add(Vec3 p);
  void Clear();

  const std::vector<Vec3>& points() const { return points_; }
  std::size_t size() const { return points_.size(); }
  std::vector<Vec2> Flat() const;

 private:
  struct Key {
    Vec3 p;
    friend bool operator==(const Key& a, const Key& b) { return a.p == b.p; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::vector<Vec3> points_;
  std::unordered_set<Key, KeyHash> seen_;
};

}  // namespace ideora::line
