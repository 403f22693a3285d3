#pragma once
// Finger paths for strokes the tools draw by themselves (careless attempts,
// scribbles): points one easy finger step apart, in world units, and the
// script that draws them.
#include <vector>

#include "platform/input/scripted_input_source.h"

namespace ideora {

// A finger's sample spacing at an easy speed.
constexpr float kEasyStep = 0.12f;
// The script's frames per point: drawn at kEasyStep * 30 units a second.
constexpr int kEasyFramesPerPoint = 2;
// The first stroke goes down when the level has settled in.
constexpr int kFirstStrokeFrame = 30;

std::vector<Vec2> Line(Vec2 a, Vec2 b);
// A closed circle, starting and ending on its right.
std::vector<Vec2> Ring(Vec2 centre, float radius);
// Part of a circle from angle `from` to `to` (radians, either way round).
std::vector<Vec2> Arc(Vec2 centre, float radius, float from, float to);
// A filled dab: a spiral out from the centre to `radius`.
std::vector<Vec2> Blob(Vec2 centre, float radius);

// Draws `points` with one finger from `startFrame` at the easy speed; returns the frame of the lift.
int AddEasyStroke(ScriptedInputSource& script, const std::vector<Vec2>& points, int startFrame = kFirstStrokeFrame);

// Length of the path through `points`.
float PathLength(const std::vector<Vec2>& points);

}  // namespace ideora
