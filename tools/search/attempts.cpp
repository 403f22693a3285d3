/*
 * Builds the list of scripted finger inputs that the search plays on one level. The Add helpers
 * lay out fixed grids of strokes and strokes placed around the level's targets and bodies;
 * OneStroke turns each point list into a timed script and measures its ink. TwoStrokeAttempts then
 * joins entries of that list, Scribbles walks at random, and Perturbations distorts a given
 * solution. LevelAttempts runs them in a fixed order, so an attempt can be found again by its
 * position when the list is rebuilt from the same inputs.
 */
#include "tools/search/attempts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/solution_variants.h"
#include "tools/common/stroke_shapes.h"
#include "tools/search/seeded_random.h"

namespace ideora {
namespace {

// The portrait screen spans about x -4.5…4.5 and y -8…8; strokes keep clear of its rim.
constexpr float kHalfWidth = 4.2f;
// Long verticals and scribbles keep to this range, which is tighter than the 7 that kReachY allows
// a tap.
constexpr float kTop = 6.5f, kBottom = -6.5f;
// A careless player draws the second stroke once the first has had a moment.
constexpr int kFramesBetweenStrokes = 45;

// Parts of the search that draw random numbers, each from its own source.
enum RandomPart : std::uint64_t { kTwoStrokePart = 1, kScribblePart, kPerturbationPart };

// The values go through C varargs, so strings must be passed as c_str(). A result longer than 95
// characters is cut, not overrun.
std::string Format(const char* format, auto... values) {
  char text[96];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string At(Vec2 p) { return Format("(%.1f, %.1f)", p.x, p.y); }

// Where a finger can draw: the screen, short of its rim.
constexpr float kReachX = kHalfWidth, kReachY = 7;

// A finger that reaches the rim slides along it.
Attempt OneStroke(Family family, std::string name, std::vector<Vec2> points) {
  // Each point is clamped on its own, so a ring or drag that leaves the screen is flattened
  // against the rim. Lines that must keep their slope are clipped before they get here.
  for (Vec2& p : points) p = {std::clamp(p.x, -kReachX, kReachX), std::clamp(p.y, -kReachY, kReachY)};
  // Ink is measured after the clamp, so it counts what is really drawn.
  Attempt a{std::move(name), family, 1, PathLength(points), {}, 60};
  AddEasyStroke(a.script, points);
  return a;
}

// The part of the segment from a to b on the screen (Liang-Barsky); false when none is.
bool ClipToScreen(Vec2& a, Vec2& b) {
  const Vec2 d = b - a;
  float t0 = 0, t1 = 1;
  // For each edge (left, right, bottom, top) a point at fraction t is inside while t * p <= q.
  // From (-5, 0) to (3, 0) the left edge gives p = -8, q = -0.8, so t0 = 0.1 and the segment now
  // starts at x = -4.2; the right edge gives t = 1.15, which leaves t1 at 1.
  const float p[] = {-d.x, d.x, -d.y, d.y};
  const float q[] = {a.x + kReachX, kReachX - a.x, a.y + kReachY, kReachY - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: there is no crossing to divide for, and the segment is wholly on one
    // side of it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  // A segment that misses the screen, or meets it in a single point, has nothing left to draw.
  if (t0 >= t1) return false;
  // b is also measured from the old start, which the next line overwrites.
  const Vec2 from = a;
  a = from + d * t0;
  b = from + d * t1;
  return true;
}

void AddLine(std::vector<Attempt>& out, const char* kind, Vec2 a, Vec2 b) {
  // Clipping comes before naming, so the name gives the ends that are drawn.
  if (!ClipToScreen(a, b)) return;
  out.push_back(OneStroke(Family::Line, Format("%s %s-%s", kind, At(a).c_str(), At(b).c_str()), Line(a, b)));
}

void AddTaps(std::vector<Attempt>& out) {
  // Steps of 0.5 are exact in a float, so both ends of each range are reached: 17 columns by 29
  // rows, 493 taps.
  for (float x = -4; x <= 4; x += 0.5f)
    for (float y = -7; y <= 7; y += 0.5f) out.push_back(OneStroke(Family::Tap, "tap " + At({x, y}), {{x, y}}));
}

void AddStraightLines(std::vector<Attempt>& out) {
  // Each row gets one full-width line, its two halves and five short pieces 2 units long.
  for (float y = -7; y <= 7; y += 0.5f) {
    AddLine(out, "horizontal", {-kHalfWidth, y}, {kHalfWidth, y});
    AddLine(out, "horizontal", {-kHalfWidth, y}, {0, y});
    AddLine(out, "horizontal", {0, y}, {kHalfWidth, y});
    for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) AddLine(out, "horizontal", {x - 1, y}, {x + 1, y});
  }
  for (float x = -4; x <= 4; x += 0.5f) {
    AddLine(out, "vertical", {x, kTop}, {x, kBottom});
    AddLine(out, "vertical", {x, kTop}, {x, 0});
    AddLine(out, "vertical", {x, 0}, {x, kBottom});
    for (float y = -6; y <= 6; y += 2) AddLine(out, "vertical", {x, y + 1}, {x, y - 1});
  }
  // The negative angles mirror the positive ones. A line of length 6 at 30 degrees around (3, 0)
  // would end at (5.6, 1.5); AddLine cuts it at about (4.2, 0.7), with its slope kept.
  for (float degrees : {30.0f, 45.0f, 60.0f, -30.0f, -45.0f, -60.0f}) {
    const Vec2 along{std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)};
    for (float length : {3.0f, 6.0f})
      for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
        for (float y = -6; y <= 6; y += 1.5f) {
          const Vec2 c{x, y};
          AddLine(out, "diagonal", c - along * (length / 2), c + along * (length / 2));
        }
  }
}

void AddRingsAndBlobs(std::vector<Attempt>& out, const LevelLayout& layout) {
  const auto ring = [&](Vec2 c, float r) { out.push_back(OneStroke(Family::Ring, Format("ring r %.1f around %s", r, At(c).c_str()), Ring(c, r))); };
  for (Vec2 t : layout.targets)
    for (float r : {0.7f, 1.0f, 1.5f}) ring(t, r);
  // The margin is added to the body's radius, so the ring starts out clear of the body whatever
  // its size.
  for (const LevelBody& b : layout.bodies)
    for (float margin : {0.3f, 0.8f, 1.5f}) ring(b.position, b.radius + margin);
  for (float x : {-2.5f, 0.0f, 2.5f})
    for (float y = -6; y <= 6; y += 2) ring({x, y}, 1);
  for (float r : {0.3f, 0.8f})
    for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
      for (float y = -6; y <= 6; y += 2)
        out.push_back(OneStroke(Family::Blob, Format("blob r %.1f at %s", r, At({x, y}).c_str()), Blob({x, y}, r)));
}

// Around each body: a cup under it, things dropped onto it, a finger dragged through it.
void AddBodyStrokes(std::vector<Attempt>& out, const LevelLayout& layout) {
  for (const LevelBody& b : layout.bodies) {
    const Vec2 c = b.position;
    // Only bodies that can move get a scoop; fixed ones still get the drops and drags below.
    if (b.dynamic)
      for (float margin : {0.3f, 0.7f, 1.2f})
        for (float spread : {0.35f, -0.35f}) {  // a shallow cup; a deep one that comes up past the sides
          const float r = b.radius + margin;
          // The spread trims or extends the lower half circle at both ends: 0.35 sweeps about 200
          // to 340 degrees, -0.35 about 160 to 380. Swapping the two angles draws the same cup the
          // other way.
          const float from = kPi + spread, to = 2 * kPi - spread;
          const std::string what = Format("scoop r %.1f%s under %s", r, spread > 0 ? "" : " deep", b.name.c_str());
          out.push_back(OneStroke(Family::Scoop, what + " left to right", Arc(c, r, from, to)));
          out.push_back(OneStroke(Family::Scoop, what + " right to left", Arc(c, r, to, from)));
        }
    // Heights count from the body's top, and OneStroke holds the result at y 7. Over a body at y 5
    // with radius 0.5, the dots for 2.5 and 4.0 would be at 8 and 9.5, so both land on 7.
    for (float height : {1.0f, 2.5f, 4.0f}) {
      const Vec2 p = c + Vec2{0, b.radius + height};
      const std::string onto = Format(" %.1f above %s", height, b.name.c_str());
      out.push_back(OneStroke(Family::Drop, "dot" + onto, {p}));
      out.push_back(OneStroke(Family::Drop, "bar" + onto, Line(p - Vec2{0.5f, 0}, p + Vec2{0.5f, 0})));
      out.push_back(OneStroke(Family::Drop, "blob" + onto, Blob(p, 0.3f)));
    }
    // The drag starts and ends 1.5 units outside the body, on opposite sides of its centre.
    const float reach = b.radius + 1.5f;
    for (Vec2 from : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-0.7f, 0.7f}, Vec2{0.7f, 0.7f}})
      out.push_back(OneStroke(Family::Drag, Format("drag through %s from %s", b.name.c_str(), At(from).c_str()),
                              Line(c + from * reach, c - from * reach)));
  }
}

// Keeps a wandering finger on the screen by turning it back at the rim.
Vec2 Inside(Vec2 p, float& heading) {
  // Turning to pi - heading reverses the sideways motion and keeps the vertical one; negating it
  // does the opposite. The caller's heading is changed, so the next step leads away from the rim.
  if (p.x < -kHalfWidth || p.x > kHalfWidth) heading = kPi - heading;
  if (p.y < kBottom || p.y > kTop) heading = -heading;
  return {std::clamp(p.x, -kHalfWidth, kHalfWidth), std::clamp(p.y, kBottom, kTop)};
}

}  // namespace

// These names also become part of the solution file names. The switch has no default, so a
// compiler can warn when a new family is left out.
const char* FamilyName(Family family) {
  switch (family) {
    case Family::Tap: return "tap";
    case Family::Line: return "line";
    case Family::Ring: return "ring";
    case Family::Blob: return "blob";
    case Family::Scoop: return "scoop";
    case Family::Drop: return "drop";
    case Family::Drag: return "drag";
    case Family::Scribble: return "scribble";
    case Family::TwoStrokes: return "two strokes";
    case Family::Perturbed: return "perturbed";
  }
  return "?";
}

// TwoStrokeAttempts picks from this list by index, so adding, removing or reordering strokes here
// changes which pairs a seed gives.
std::vector<Attempt> OneStrokeAttempts(const LevelLayout& layout) {
  std::vector<Attempt> out;
  AddTaps(out);
  AddStraightLines(out);
  AddRingsAndBlobs(out, layout);
  AddBodyStrokes(out, layout);
  return out;
}

std::vector<Attempt> TwoStrokeAttempts(const std::vector<Attempt>& oneStroke, int count, std::uint64_t seed, int level) {
  std::vector<Attempt> out;
  // Index(0) would return 0, which is not a valid place in an empty list.
  if (oneStroke.empty()) return out;
  // Each part has a source of its own, so asking for more or fewer scribbles leaves the pairs as
  // they were.
  SeededRandom random(seed, static_cast<std::uint64_t>(level), kTwoStrokePart);
  const int n = static_cast<int>(oneStroke.size());
  for (int i = 0; i < count; ++i) {
    const Attempt& first = oneStroke[random.Index(n)];
    const Attempt& second = oneStroke[random.Index(n)];
    Attempt a{first.name + " + " + second.name, Family::TwoStrokes, 2, first.ink + second.ink, first.script, 60};
    // The last event marks the end of the first stroke, so its script must hold at least one event
    // and be in frame order.
    const int lift = first.script.events().back().frame;
    for (ScriptedEvent e : second.script.events()) {
      // The second script's own lead-in is taken off before the pause is added. If the first ends
      // at frame 100, an event at kFirstStrokeFrame moves to 145, three quarters of a second later
      // at 60 fps.
      e.frame += lift + kFramesBetweenStrokes - kFirstStrokeFrame;
      a.script.Add(e);
    }
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<Attempt> Scribbles(int count, std::uint64_t seed, int level) {
  std::vector<Attempt> out;
  SeededRandom random(seed, static_cast<std::uint64_t>(level), kScribblePart);
  for (int i = 0; i < count; ++i) {
    // Braces evaluate their values left to right, so x is drawn before y on every compiler; the
    // arguments of a plain call have no such order, and the seed would not repeat.
    Vec2 p{random.Uniform(-kHalfWidth, kHalfWidth), random.Uniform(kBottom, kTop)};
    float heading = random.Uniform(0, 2 * kPi);
    float turning = 0;
    // The walk is 1 to 10 units long, less whatever the rim cuts off.
    const int steps = static_cast<int>(random.Uniform(1, 10) / kEasyStep);
    std::vector<Vec2> points{p};
    for (int s = 0; s < steps; ++s) {
      // Keeping 0.8 of the last bend makes neighbouring steps curve alike, yet the bend stays
      // bounded: its spread settles near 0.12 / sqrt(1 - 0.64) = 0.2 radians a step.
      turning = 0.8f * turning + random.Normal(0.12f);  // bends that come and go
      heading += turning;
      p = Inside(p + Vec2{std::cos(heading), std::sin(heading)} * kEasyStep, heading);
      points.push_back(p);
    }
    out.push_back(OneStroke(Family::Scribble, Format("scribble %d from %s", i, At(points.front()).c_str()), points));
  }
  return out;
}

std::vector<Attempt> Perturbations(const ScriptedInputSource& solution, int count, std::uint64_t seed, int level) {
  std::vector<Attempt> out;
  SeededRandom random(seed, static_cast<std::uint64_t>(level), kPerturbationPart);
  const int strokes = StrokeCount(solution);
  constexpr double kFrameRates[] = {30, 60, 90, 120, 144};
  for (int i = 0; i < count; ++i) {
    // One change per stroke, in stroke order, so the strokes of a solution also shift against each
    // other.
    std::vector<StrokeChange> changes;
    for (int k = 0; k < strokes; ++k)
      changes.push_back({{random.Normal(0.25f), random.Normal(0.25f)}, random.Normal(5 * kPi / 180),
                         1 + random.Normal(0.08f), random.Uniform(0.8f, 1.2f)});
    const double fps = kFrameRates[random.Index(5)];
    // The strokes are reshaped while still counted at 60 fps and only then retimed to the chosen
    // rate, which the attempt carries so that it is played at the same one. Ink is left at 0, as
    // it is not measured here.
    out.push_back({Format("perturbed %d at %.0f fps", i, fps), Family::Perturbed, strokes, 0,
                   Retimed(Reshaped(solution, changes), 60, fps), fps});
  }
  return out;
}

std::vector<Attempt> LevelAttempts(const LevelLayout& layout, const ScriptedInputSource* solution,
                                   const AttemptCounts& counts, std::uint64_t seed, int level) {
  std::vector<Attempt> out = OneStrokeAttempts(layout);
  // Pairs are drawn before anything is appended to the list, so they join only one-stroke
  // attempts, never scribbles.
  std::vector<Attempt> pairs = TwoStrokeAttempts(out, counts.twoStrokes, seed, level);
  std::vector<Attempt> scribbles = Scribbles(counts.scribbles, seed, level);
  for (auto* more : {&pairs, &scribbles}) std::move(more->begin(), more->end(), std::back_inserter(out));
  if (solution)
    for (Attempt& a : Perturbations(*solution, counts.perturbations, seed, level)) out.push_back(std::move(a));
  return out;
}

}  // namespace ideora
