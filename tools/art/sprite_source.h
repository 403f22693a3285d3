#pragma once
// A sprite as its source file describes it: a size in pixels and shapes
// painted in order, each over the ones before. Coordinates are sprite pixels
// from the top-left corner with y down, as in an image editor; angles are
// degrees clockwise from straight up, as on a clock face.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"

namespace ideora::art {

// The colour at `from` and at `to`, blended along the line between them and
// held beyond its ends.
struct LinearGradient {
  Vec2 from, to;
  Color start, end;
};
using Paint = std::variant<Color, LinearGradient>;

// A band centred on the shape's edge, `width` pixels across.
struct Outline {
  Color color;
  float width = 0;
};

// The shape's silhouette moved by `offset` and softened: `blur` is about
// the distance in pixels over which its edge fades out.
struct Shadow {
  Vec2 offset;
  float blur = 0;
  Color color;
};

struct Circle {
  Vec2 centre;
  float radius = 0;
};
// Corners rounded by `cornerRadius`, held to half the shorter side (so a
// large radius makes a pill).
struct RoundedRect {
  Vec2 topLeft;
  Vec2 size;
  float cornerRadius = 0;
};
// A simple outline, convex or not.
struct Polygon {
  std::vector<Vec2> points;
};
// Tips on the outer radius, the notches between them on the inner one; the
// first tip points `rotation` degrees clockwise from up.
struct Star {
  Vec2 centre;
  float outerRadius = 0, innerRadius = 0;
  int tips = 5;
  float rotation = 0;
};
// A thick line with round joins and caps.
struct Polyline {
  std::vector<Vec2> points;
  float width = 0;
  bool closed = false;
};
// A circle's band; `radius` is its centre line.
struct Ring {
  Vec2 centre;
  float radius = 0, width = 0;
};
// Part of a ring with round caps, from `from` to `to`: clockwise when `to`
// is the larger angle, anticlockwise when it is the smaller.
struct Arc {
  Vec2 centre;
  float radius = 0, width = 0;
  float from = 0, to = 0;
};
// One line of Noto Sans CJK, its inked part centred on `centre`. `size` is
// the font's em in pixels; a digit stands about 0.73 of it.
struct Text {
  std::string string;
  Vec2 centre;
  float size = 0;
  bool bold = true;
};
using Geometry = std::variant<Circle, RoundedRect, Polygon, Star, Polyline, Ring, Arc, Text>;

// Circles, rects, polygons and stars enclose an area and may have an
// outline; the other shapes are strokes or glyphs and only have a fill.
inline bool EnclosesArea(const Geometry& geometry) {
  return std::holds_alternative<Circle>(geometry) || std::holds_alternative<RoundedRect>(geometry) ||
         std::holds_alternative<Polygon>(geometry) || std::holds_alternative<Star>(geometry);
}

struct Shape {
  Geometry geometry;
  std::optional<Paint> fill;
  std::optional<Outline> outline;
  std::optional<Shadow> shadow;  // under the fill and the outline together
  float opacity = 1;             // multiplies the fill's and the outline's alpha
};

struct SpriteSource {
  std::string name;  // the PNG's file name without ".png"
  int width = 0, height = 0;
  std::vector<Shape> shapes;
};

}  // namespace ideora::art
