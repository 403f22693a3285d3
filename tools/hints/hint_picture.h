#pragma once
// A hint picture: the level as it opens with one solution's strokes drawn
// over it in the hint colour, each numbered at its start in the order the
// strokes are drawn.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/camera.h"

namespace ideora {

class Painter;

// The finger paths of a solution, in the order they are drawn, in world
// units. Each runs from a finger down to its up (or to the script's end);
// screen positions are mapped back to the world through `camera`.
std::vector<std::vector<Vec2>> SolutionStrokes(const ScriptedInputSource& solution, const OrthoCamera& camera);

// Draws `strokes` (world units) onto `painter` through `camera`.
void PaintHintStrokes(Painter& painter, const OrthoCamera& camera, const std::vector<std::vector<Vec2>>& strokes);

}  // namespace ideora
