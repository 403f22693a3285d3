#pragma once
// Putting piles of resting bodies to sleep.
//
// Box2D sleeps an island once every body in it has stayed under its sleep
// speeds (compiled into the library) for half a second. In a pile of a
// hundred strokes, one or another body slips by a hair every few dozen
// steps as its contacts settle, a single step over those speeds, and the
// whole pile stays awake seconds after it has come to rest. An island whose
// bodies all have a rest drag and are all resting under it (see
// Rigidbody2D::restDrag) is put to sleep here instead; an island with any
// other body in it, or touching a kinematic one, is left to Box2D.
#include <vector>

class b2World;

namespace ideora {

class Rigidbody2D;

// Sleeps the islands of `world` made only of resting bodies from `bodies`
// (touching contacts, no triggers, and joints join bodies; static ones
// join nothing), unless the world or a body in the island may not sleep.
// Returns how many bodies it put to sleep.
int SleepRestingIslands(b2World& world, const std::vector<Rigidbody2D*>& bodies);

}  // namespace ideora
