#pragma once
// Test helpers for convex pieces: stroke outlines as the game builds them,
// Box2D's own checks on a piece, and an oracle for the filled region
// (Clipper on a finer grid than the decomposition's).
#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

#include "platform/physics2d/convex_decomposition.h"

namespace ideora::testing {

using Paths = std::vector<std::vector<Vec2>>;

// A stroke's outline from its body points: each cross-section perpendicular
// to the segment toward the next point (the last reuses the last segment's),
// down one side and back along the other.
inline std::vector<Vec2> StrokeOutline(const std::vector<Vec2>& body, float width = 0.2f) {
  std::deque<Vec2> outline;
  float angle = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (i + 1 < body.size()) angle = std::atan2(body[i].y - body[i + 1].y, body[i].x - body[i + 1].x) + 1.5707964f;
    const Vec2 offset{0.5f * width * std::cos(angle), 0.5f * width * std::sin(angle)};
    outline.push_back(body[i] + offset);
    outline.push_front(body[i] - offset);
  }
  return {outline.begin(), outline.end()};
}

// Samples a little over 0.2 apart, turning by up to `maxTurn` radians each.
inline std::vector<Vec2> RandomWalk(unsigned seed, int points, float maxTurn) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> turn(-maxTurn, maxTurn), step(0.201f, 0.35f);
  std::vector<Vec2> body = {{0, 0}};
  float heading = 0;
  for (int i = 1; i < points; ++i) {
    heading += turn(rng);
    body.push_back(body.back() + Vec2{std::cos(heading), std::sin(heading)} * step(rng));
  }
  return body;
}

// Rings closer together than the stroke's width, so the ribbon overlaps itself.
inline std::vector<Vec2> Spiral(int points, float pitch) {
  std::vector<Vec2> body;
  float angle = 0;
  for (int i = 0; i < points; ++i) {
    const float radius = 0.3f + pitch * angle / (2 * kPi);
    body.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    angle += 0.21f / radius;
  }
  return body;
}

inline std::vector<Vec2> Circle(int points, float radius, float turns = 1) {
  std::vector<Vec2> body;
  for (int i = 0; i < points; ++i) {
    const float a = 2 * kPi * turns * static_cast<float>(i) / static_cast<float>(points);
    body.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return body;
}

inline std::vector<Vec2> Reversed(std::vector<Vec2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// --- The oracle: Clipper on a finer grid than the decomposition's. ---

inline constexpr double kOracleScale = 1e6;

inline ClipperLib::Path ToOracle(const std::vector<Vec2>& path) {
  ClipperLib::Path out;
  for (Vec2 p : path) out.emplace_back(std::llround(p.x * kOracleScale), std::llround(p.y * kOracleScale));
  return out;
}

inline ClipperLib::Paths Combine(const ClipperLib::Paths& a, const ClipperLib::Paths& b, ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  if (!b.empty()) clipper.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

inline double AreaOf(const ClipperLib::Paths& paths) {
  double area = 0;
  for (const auto& p : paths) area += ClipperLib::Area(p);
  return area / (kOracleScale * kOracleScale);
}

inline double AreaOf(const std::vector<Vec2>& polygon) {
  double twice = 0;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    twice += static_cast<double>(polygon[j].x) * polygon[i].y - static_cast<double>(polygon[i].x) * polygon[j].y;
  return twice / 2;
}

inline double Perimeter(const Paths& paths) {
  double length = 0;
  for (const auto& path : paths)
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) length += Distance(path[i], path[j]);
  return length;
}

// --- Checks on the pieces themselves. ---

inline b2PolygonShape ToBox2D(const ConvexPiece& piece) {
  b2Vec2 vertices[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < piece.points.size(); ++i) vertices[i] = {piece.points[i].x, piece.points[i].y};
  b2PolygonShape shape;
  shape.Set(vertices, static_cast<int32>(piece.points.size()));  // aborts on an unsafe piece
  b2MassData mass;
  shape.ComputeMass(&mass, 1);  // what CreateFixture does next; it asserts on slivers too
  return shape;
}

inline void ExpectSafeForBox2D(const ConvexPiece& piece) {
  const auto& p = piece.points;
  ASSERT_GE(p.size(), 3u);
  ASSERT_LE(p.size(), kMaxPieceVertices);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    EXPECT_GT(Cross(b - a, c - b), 0) << "corner " << (i + 1) % p.size() << " does not turn left";
    for (std::size_t j = i + 1; j < p.size(); ++j) EXPECT_GE(Distance(p[i], p[j]), kMinPieceVertexSpacing);
  }
  EXPECT_GE(AreaOf(p), kMinPieceArea);
  // Box2D keeps every point only when none is welded and none is off the hull.
  EXPECT_EQ(ToBox2D(piece).m_count, static_cast<int32>(p.size()));
}

inline bool Covered(const std::vector<ConvexPiece>& pieces, Vec2 point) {
  b2Transform identity;
  identity.SetIdentity();
  return std::any_of(pieces.begin(), pieces.end(),
                     [&](const ConvexPiece& piece) { return ToBox2D(piece).TestPoint(identity, {point.x, point.y}); });
}


}  // namespace ideora::testing
