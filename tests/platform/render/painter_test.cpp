#include "platform/render/painter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/offscreen_target.h"

namespace ideora {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// One byte of rounding either way unless told.
void ExpectColor(Color actual, Color expected, const std::string& where, float bytes = 1.5f) {
  EXPECT_NEAR(actual.r, expected.r, bytes / 255) << where;
  EXPECT_NEAR(actual.g, expected.g, bytes / 255) << where;
  EXPECT_NEAR(actual.b, expected.b, bytes / 255) << where;
}

class PainterTest : public testing::Test {
 protected:
  void SetUp() override {
    target_ = OffscreenTarget::Create(200, 200, log_);
    ASSERT_NE(target_, nullptr);
    target_->painter().Clear(kBlack);
  }
  Painter& painter() { return target_->painter(); }
  Color At(int x, int y) { return target_->PixelAt(x, y); }

  Log log_;
  std::unique_ptr<OffscreenTarget> target_;
};

struct Probe {
  int x, y;
  bool painted;
};

struct ShapeCase {
  const char* name;
  std::function<void(Painter&)> draw;  // in red on black
  std::vector<Probe> probes;
};

class PainterShapes : public PainterTest, public testing::WithParamInterface<ShapeCase> {};

// Probe points sit a few pixels in from the true edges, so they do not
// depend on which pixel centres the rasteriser rounds to.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PainterShapes,
    testing::Values(
        ShapeCase{"ConcavePolygon",
                  [](Painter& p) {
                    const std::vector<Vec2> ell{{20, 20}, {180, 20}, {180, 60}, {60, 60}, {60, 180}, {20, 180}};
                    p.FillPolygon(ell, kRed);
                  },
                  {{30, 30, true}, {170, 30, true}, {30, 170, true}, {100, 100, false},
                   {150, 150, false}, {10, 10, false}}},
        ShapeCase{"ClockwiseConvexPolygon",
                  [](Painter& p) {
                    const std::vector<Vec2> tri{{20, 20}, {100, 180}, {180, 20}};
                    p.FillConvexPolygon(tri, kRed);
                  },
                  {{100, 100, true}, {30, 25, true}, {30, 150, false}, {170, 150, false}}},
        ShapeCase{"Circle",
                  [](Painter& p) { p.FillCircle({100, 100}, 50, kRed); },
                  {{100, 100, true}, {147, 100, true}, {100, 53, true}, {133, 133, true},
                   {138, 138, false}, {153, 100, false}, {100, 47, false}}},
        ShapeCase{"RingLeavesItsMiddleEmpty",
                  [](Painter& p) { p.StrokeCircle({100, 100}, 50, 10, kRed); },
                  {{100, 150, true}, {50, 100, true}, {100, 100, false}, {100, 142, false},
                   {100, 158, false}}},
        ShapeCase{"RectFromBottomLeft",
                  [](Painter& p) { p.FillRect({10, 20, 50, 30}, kRed); },
                  {{12, 22, true}, {57, 47, true}, {12, 53, false}, {63, 22, false},
                   {12, 150, false}}},
        // A 150 degree turn at (180, 40): without a join the outside of the
        // corner (the probe right of it) would be a notch.
        ShapeCase{"SharpTurnHasNoNotch",
                  [](Painter& p) {
                    const std::vector<Vec2> vee{{20, 40}, {180, 40}, {40, 120}};
                    p.StrokePolyline(vee, 30, 30, kRed, kRed);
                  },
                  {{100, 40, true}, {190, 40, true}, {180, 52, true}, {100, 80, true},
                   {100, 20, false}, {200 - 1, 40, false}, {60, 70, false}}},
        // Nearly doubling back on short segments: a mitre point there would
        // lie hundreds of pixels away and drag a spike across the frame.
        ShapeCase{"HairpinOnShortSegmentsStaysPut",
                  [](Painter& p) {
                    const std::vector<Vec2> hairpin{{60, 100}, {140, 100}, {60, 104}};
                    p.StrokePolyline(hairpin, 20, 20, kRed, kRed);
                  },
                  {{100, 100, true}, {147, 102, true}, {53, 102, true}, {30, 106, false},
                   {5, 106, false}, {100, 120, false}, {155, 102, false}}},
        ShapeCase{"RoundCapsAndTaper",
                  [](Painter& p) {
                    const std::vector<Vec2> line{{40, 100}, {160, 100}};
                    p.StrokePolyline(line, 40, 4, kRed, kRed);
                  },
                  {{25, 100, true}, {40, 115, true}, {160, 100, true}, {160, 110, false},
                   {25, 115, false}, {165, 100, false}}},
        ShapeCase{"OnePointIsADot",
                  [](Painter& p) {
                    const std::vector<Vec2> dot{{100, 100}};
                    p.StrokePolyline(dot, 20, 2, kRed, kRed);
                  },
                  {{100, 100, true}, {107, 100, true}, {100, 93, true}, {113, 100, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(PainterShapes, PaintsInsideAndNothingOutside) {
  GetParam().draw(painter());
  for (const Probe& probe : GetParam().probes) {
    const std::string where = "(" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")";
    ExpectColor(At(probe.x, probe.y), probe.painted ? kRed : kBlack, where);
  }
}

float DistanceToPolyline(Vec2 q, const std::vector<Vec2>& line) {
  float best = Distance(q, line[0]);
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec2 a = line[i], ab = line[i + 1] - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, Distance(q, a + ab * t));
  }
  return best;
}

// A wiggly walk with turns up to nearly reversing, on segments both longer
// and shorter than the line is wide.
std::vector<Vec2> Walk(unsigned seed, float step) {
  std::vector<Vec2> points{{100, 100}};
  float heading = 0;
  for (int i = 0; i < 40; ++i) {
    seed = seed * 1103515245u + 12345u;
    heading += (static_cast<float>(seed >> 16 & 0x7fff) / 32767.0f - 0.5f) * 2 * 2.9f;
    Vec2 next = points.back() + Rotate({step, 0}, heading);
    next.x = std::clamp(next.x, 30.0f, 170.0f);
    next.y = std::clamp(next.y, 30.0f, 170.0f);
    points.push_back(next);
  }
  return points;
}

// An even stroke covers exactly the pixels within half its width of the
// line, whatever the turns: no notch, no gap, no spike.
TEST_F(PainterTest, EvenStrokeCoversTheRoundedShapeOfItsLine) {
  // Vertices land on whole pixels (half a pixel each way, so up to 0.71
  // px) and arcs are chords (0.2 px): pixel centres nearer the edge than
  // that may go either way.
  constexpr float kSlack = 0.95f;
  struct Case {
    std::vector<Vec2> points;
    float width;
  };
  for (const Case& c : {Case{Walk(7, 25), 12}, Case{Walk(11, 6), 14}, Case{Walk(3, 3), 20},
                        Case{{{60, 100}, {64, 100}, {60, 103}, {66, 98}}, 30}}) {
    painter().Clear(kBlack);
    painter().StrokePolyline(c.points, c.width, c.width, kRed, kRed);
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const float d = DistanceToPolyline({x + 0.5f, y + 0.5f}, c.points);
        const bool painted = At(x, y).r > 0.5f;
        if ((d < c.width / 2 - kSlack && !painted) || (d > c.width / 2 + kSlack && painted)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << c.points.size() << " points, width " << c.width;
  }
}

TEST_F(PainterTest, ColoursConvertToTheNearestByte) {
  // Opaque colours reach the frame unblended: exact bytes.
  painter().Clear({0.5f, 0.25f, 1, 1});
  ExpectColor(At(5, 5), {128 / 255.0f, 64 / 255.0f, 1, 1}, "clear", 0.5f);
  painter().FillRect({0, 0, 200, 100}, {2, -1, 0.3f, 1});  // out of range clamps
  ExpectColor(At(5, 5), {1, 0, 77 / 255.0f, 1}, "fill", 0.5f);
}

TEST_F(PainterTest, AlphaBlendsOverWhatIsThere) {
  painter().Clear({1, 1, 1, 1});
  painter().FillCircle({100, 100}, 40, {0, 0, 1, 0.25f});
  // SDL's blend divides by 256, not 255: a couple of bytes short.
  ExpectColor(At(100, 100), {0.75f, 0.75f, 1, 1}, "quarter blue over white", 3);
}

TEST_F(PainterTest, PolylineColourBlendsByLength) {
  const std::vector<Vec2> line{{20, 100}, {40, 100}, {180, 100}};  // uneven segments
  painter().StrokePolyline(line, 20, 20, kRed, kBlue);
  // Pixel centres are half a pixel in: 80.5 and 35.5 px along 160 px.
  ExpectColor(At(100, 100), Lerp(kRed, kBlue, 80.5f / 160), "middle");
  ExpectColor(At(55, 100), Lerp(kRed, kBlue, 35.5f / 160), "a fifth of the way");
}

// Every covered pixel of a translucent stroke must have the same colour:
// a pixel drawn twice comes out darker, a pinhole shows the background.
TEST_F(PainterTest, TranslucentStrokeIsEvenWithoutSeamsOrOverlaps) {
  painter().Clear({1, 1, 1, 1});
  std::vector<Vec2> spiral;  // many short segments turning all the time
  for (int i = 0; i < 120; ++i) {
    const float angle = static_cast<float>(i) * 0.15f, radius = 8 + static_cast<float>(i) * 0.4f;
    spiral.push_back({100 + radius * std::cos(angle), 100 + radius * std::sin(angle)});
  }
  std::vector<Vec2> zigzag;  // 143 degree turns between longer segments
  for (int i = 0; i < 6; ++i) zigzag.push_back({20 + 10.0f * i, i % 2 ? 195.0f : 165.0f});
  // Upright segments in one colour: SDL's software renderer would turn
  // their triangle pairs into rectangle fills, whose pixel rules differ.
  const std::vector<Vec2> corner{{10.3f, 20.7f}, {170.6f, 20.7f}, {170.6f, 40.2f}};
  const Color ink{0, 0, 0, 0.5f};
  painter().StrokePolyline(spiral, 9, 9, ink, ink);
  painter().StrokePolyline(zigzag, 6, 6, ink, ink);
  painter().StrokePolyline(corner, 7, 7, ink, ink);

  const Color white = At(0, 0), half = At(static_cast<int>(spiral[0].x), static_cast<int>(spiral[0].y));
  ASSERT_LT(half.r, 0.6f);
  int odd = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const Color c = At(x, y);
      if (c != white && c != half) ++odd;
    }
  EXPECT_EQ(odd, 0);
}

SDL_Texture* TwoByTwo(SDL_Renderer* renderer) {
  // Top row red | green, bottom row blue | white, as an image file holds it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  px[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
  px[1] = SDL_MapRGBA(s->format, 0, 255, 0, 255);
  px[stride] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
  px[stride + 1] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

TEST_F(PainterTest, TexturesKeepTheirTopRowUpAndTakeTheTint) {
  SDL_Texture* texture = TwoByTwo(painter().renderer());
  ASSERT_NE(texture, nullptr);
  painter().DrawTexture(texture, {0, 0, 100, 100}, Color::White());
  ExpectColor(At(25, 75), kRed, "top left");
  ExpectColor(At(75, 75), {0, 1, 0, 1}, "top right");
  ExpectColor(At(25, 25), kBlue, "bottom left");
  painter().DrawTexture(texture, {100, 100, 100, 100}, {0.5f, 1, 1, 1});
  ExpectColor(At(175, 125), {0.5f, 1, 1, 1}, "white tinted");

  // A quarter turn counter-clockwise: the texture's top row ends up on the left.
  const std::array<Vec2, 4> turned{Vec2{200, 0}, Vec2{200, 100}, Vec2{100, 100}, Vec2{100, 0}};
  painter().DrawTextureQuad(texture, turned, Color::White());
  ExpectColor(At(125, 25), kRed, "turned: red");
  ExpectColor(At(125, 75), {0, 1, 0, 1}, "turned: green above red");
  ExpectColor(At(175, 25), kBlue, "turned: blue right of red");
  SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace ideora
