/*
 * Checks that an orthographic camera's conversions between screen pixels, viewport fractions and
 * world units agree with worked values and undo each other. Two small builders supply the cameras,
 * and one table of matching screen and world points drives the conversion in both directions. The
 * later tests cover viewport space, round trips, scale, and the extreme sizes and empty screens
 * where float arithmetic would overflow or divide by zero.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/coordinate_limits.h"

namespace ideora {
namespace {

constexpr float kTol = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
  EXPECT_NEAR(actual.z, expected.z, kTol);
}

// The view is 10 units high over 1280 pixels, so one unit is 128 pixels.
OrthoCamera Portrait() {
  OrthoCamera cam;
  cam.position = {2, 3, -10};
  cam.orthographicSize = 5;
  cam.pixelWidth = 720;
  cam.pixelHeight = 1280;
  return cam;
}

// The camera's rect covers pixels 360 to 720 across. The height is unchanged, so a unit is still
// 128 pixels and only the visible width halves, to 1.40625 units either side.
OrthoCamera RightHalf() {
  OrthoCamera cam = Portrait();
  cam.viewport = {0.5f, 0, 0.5f, 1};
  return cam;
}

struct FixedPoint {
  // Becomes the end of the gtest name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  OrthoCamera cam;
  // Here z is the distance in front of the camera, while world z is absolute: depth 10 from a
  // camera at -10 gives world z 0.
  Vec3 screen;
  Vec3 world;
};

class OrthoCameraPoints : public testing::TestWithParam<FixedPoint> {};

// The portrait camera shows 5 * 720/1280 = 2.8125 units either side.
INSTANTIATE_TEST_SUITE_P(
    Conversions, OrthoCameraPoints,
    testing::Values(
        FixedPoint{"ScreenCentreIsCameraPosition", Portrait(), {360, 640, 0}, {2, 3, -10}},
        FixedPoint{"TopRightIsSizeTimesAspect", Portrait(), {720, 1280, 10}, {4.8125f, 8, 0}},
        FixedPoint{"BottomLeft", Portrait(), {0, 0, 0}, {-0.8125f, -2, -10}},
        FixedPoint{"DepthAddsToCameraZ", Portrait(), {360, 640, 3.5f}, {2, 3, -6.5f}},
        // A viewport narrows the view (aspect 360/1280) and offsets the pixels.
        FixedPoint{"ViewportCentre", RightHalf(), {540, 640, 0}, {2, 3, -10}},
        FixedPoint{"ViewportCorner", RightHalf(), {360, 0, 0}, {0.59375f, -2, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(OrthoCameraPoints, ScreenToWorld) {
  ExpectNear(GetParam().cam.ScreenToWorldPoint(GetParam().screen), GetParam().world);
}

TEST_P(OrthoCameraPoints, WorldToScreen) {
  ExpectNear(GetParam().cam.WorldToScreenPoint(GetParam().world), GetParam().screen);
}

TEST(OrthoCamera, ViewportSpaceIsZeroToOneAcrossTheCamerasRect) {
  const OrthoCamera cam = RightHalf();
  ExpectNear(cam.ScreenToViewportPoint({360, 0, 7}), {0, 0, 7});
  ExpectNear(cam.ScreenToViewportPoint({720, 1280, 0}), {1, 1, 0});
  ExpectNear(cam.ViewportToScreenPoint({0.5f, 0.25f, 0}), {540, 320, 0});
  // World y 8 is the camera's 3 plus its size 5, hence the top edge; the depth is 0 - (-10) = 10.
  ExpectNear(cam.WorldToViewportPoint({2, 8, 0}), {0.5f, 1, 10});
  ExpectNear(cam.ViewportToWorldPoint({1, 0.5f, 10}), {2 + 5 * 0.28125f, 3, 0});
}

TEST(OrthoCamera, RoundTripsReturnThePoint) {
  OrthoCamera landscape;
  landscape.position = {-40, 12.5f, -10};
  landscape.orthographicSize = 7.25f;
  landscape.pixelWidth = 1920;
  landscape.pixelHeight = 1080;
  landscape.viewport = {0.1f, 0.2f, 0.6f, 0.7f};
  for (const OrthoCamera& cam : {Portrait(), RightHalf(), landscape}) {
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-37.5f, 9, 2}, Vec3{100, -250, -10}}) {
      ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world);
      ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(world)), world);
    }
    // The last point lies outside the 720x1280 window: conversions must extend past the edges, not
    // clamp to them.
    for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{13, 1000, 4}, Vec3{-50, 2000, 1}}) {
      ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen)), screen);
      ExpectNear(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(screen)), screen);
    }
  }
}

TEST(OrthoCamera, PixelsPerUnitMatchesTheConversions) {
  const OrthoCamera cam = Portrait();
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 128);
  const Vec3 a = cam.WorldToScreenPoint({0, 0, 0}), b = cam.WorldToScreenPoint({1, 1, 0});
  EXPECT_NEAR(b.x - a.x, cam.PixelsPerUnit(), kTol);
  EXPECT_NEAR(b.y - a.y, cam.PixelsPerUnit(), kTol);
}

TEST(OrthoCamera, APointMadeFromTheScreenStaysInTheWorld) {
  // An authored camera can be any finite size; a touch far off the window
  // then made infinity and NaN, which the physics aborts on.
  struct Case {
    float size;
    Vec3 screen;
  };
  // Twice 3e38 exceeds the largest float, about 3.4e38, so a view height held as a float would be
  // infinite, and at the screen's centre zero times infinity is NaN.
  for (const Case& c : {Case{1e36f, {1.6e7f, -1.6e7f, 0}}, Case{3e38f, {360, 640, 0}}, Case{3e38f, {0, 0, 0}},
                        Case{5, {1.6e7f, 1.6e7f, 0}}}) {
    OrthoCamera huge = Portrait();
    huge.orthographicSize = c.size;
    const Vec3 world = huge.ScreenToWorldPoint(c.screen);
    EXPECT_TRUE(InsideWorld(world.xy())) << c.size << ": " << world.x << ", " << world.y;
  }
}

TEST(OrthoCamera, AScreenWithNoAreaKeepsEveryConversionFinite) {
  // Minimised, or squashed flat in one direction: a touch still reaches the
  // game through ScreenToWorldPoint, and the physics aborts on NaN.
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{720, 0}, std::pair{0, 1280}}) {
    OrthoCamera squashed = Portrait();
    squashed.pixelWidth = width;
    squashed.pixelHeight = height;
    // Plain division would give NaN for 0/0, infinity for 720/0 and a view of no width for 0/1280.
    EXPECT_EQ(squashed.Aspect(), 1);
    for (const Vec3 p : {squashed.ViewportToWorldPoint({1, 1, 0}), squashed.ScreenToWorldPoint({10, 20, 0}),
                         squashed.ScreenToViewportPoint({10, 20, 0})})
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << width << "x" << height;
  }
}

}  // namespace
}  // namespace ideora
