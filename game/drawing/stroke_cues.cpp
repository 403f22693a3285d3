/*
 * Both cues reduce to polylines for Mark, which makes a new object on each call, so marks can
 * overlap. A LineFade on the object takes over its timing.
 */
#include "game/drawing/stroke_cues.h"

#include <numbers>

#include "game/state/settings.h"
#include "platform/render/line_fade.h"
#include "platform/render/mark_lines.h"
#include "platform/scene/engine.h"

namespace ideora {

void StrokeCues::Fields(FieldVisitor& v) {
  v.Field("warningColor", warningColor);
  v.Field("width", width);
  v.Field("markRadius", markRadius);
  v.Field("hold", hold);
  v.Field("fade", fade);
  v.Field("sortingOrder", sortingOrder);
  v.Field("CutSound", CutSound);
}

void StrokeCues::RefusedStart(Vec2 world) {
  // A ring with a slash: the sign for "not here".
  const Vec2 slash = Rotate({markRadius, 0}, std::numbers::pi_v<float> * 0.75f);
  // The slash points at 135 degrees, so it runs from upper left to lower right across the full
  // ring.
  Mark(kRefusedMarkName, {Ring(world, markRadius), {world + slash, world - slash}});
}

void StrokeCues::CutTail(const std::vector<Vec2>& tail) {
  // Fewer than two points make no segment; returning here also skips the sound.
  if (tail.size() < 2) return;
  Mark(kCutMarkName, {tail});
}

void StrokeCues::Mark(const char* name, const std::vector<std::vector<Vec2>>& lines) {
  GameObject& mark = engine().scene().CreateObject(name);
  AddMarkLines(mark, lines, {warningColor, width, sortingOrder});
  auto* fading = mark.AddComponent<LineFade>();
  fading->hold = hold;
  fading->fade = fade;
  // Without game settings the mark still shows, silently.
  if (Settings::control && Settings::control->IsSoundEnable)
    if (AudioSource* sound = CutSound.get()) sound->Play();
}

}  // namespace ideora
