#pragma once
// An orthographic 2D camera and its conversions between world, screen and
// viewport space. Plain maths: no SDL, so game rules can use it headless.
//
// Conventions: screen space is pixels of the whole screen with the origin at
// the bottom-left and y up; viewport space is 0..1 across the camera's own
// part of the screen. The z of a screen or viewport point is a depth from the
// camera, so depth 0 maps to the camera's own z.
#include "platform/core/math.h"
#include "platform/render/rect.h"

namespace ideora {

struct OrthoCamera {
  Vec3 position{0, 0, -10};    // world units; a 2D scene's camera sits at z = -10
  float orthographicSize = 5;  // half the view height, world units
  int pixelWidth = 720;        // the whole screen, pixels
  int pixelHeight = 1280;
  Rect viewport{0, 0, 1, 1};   // the part of the screen this camera draws, normalised

  // The viewport in screen pixels.
  Rect PixelRect() const;
  // Width over height of the drawn area; 1 while the screen has no area
  // (a minimised window), so conversions stay finite. Screen points then all
  // map to the view's middle.
  float Aspect() const;
  // Screen pixels per world unit, the same on both axes.
  float PixelsPerUnit() const;

  // A world point made from a screen or viewport point lies within
  // kWorldExtent of the origin (coordinate_limits.h): past the world's edge
  // it is put on the edge.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewportPoint) const;
};

}  // namespace ideora
