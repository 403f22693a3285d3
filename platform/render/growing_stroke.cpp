/*
 * Grows a stroke's mesh and its packed copy together: Extend cuts both back to the part later
 * points leave alone, writes the new points, records the new kept sizes, then writes a fresh end
 * and packs only what was added.
 */
#include "platform/render/growing_stroke.h"

#include <algorithm>

namespace ideora {

void GrowingStroke::Restart(float width, Color color) {
  half_ = std::max(0.0f, width) / 2;
  color_ = color;
  writer_ = {};
  mesh_.Clear();
  packed_ = {};
  points_ = keptVertices_ = keptIndices_ = 0;
}

void GrowingStroke::Extend(std::span<const Vec2> points) {
  if (points.empty()) return;
  // The end written last time belongs to the old last point: cut it off.
  mesh_.vertices.resize(keptVertices_);
  mesh_.indices.resize(keptIndices_);
  packed_.positions.resize(keptVertices_);
  packed_.colors.resize(keptVertices_);
  packed_.indices.resize(keptIndices_);
  // Saved because the members move on before PackOnto needs the old sizes.
  const size_t packedVertices = keptVertices_, packedIndices = keptIndices_;
  for (Vec2 p : points) writer_.AddPoint(mesh_, p, half_, color_);
  points_ += points.size();
  keptVertices_ = mesh_.vertices.size();
  keptIndices_ = mesh_.indices.size();
  writer_.Close(mesh_);
  PackOnto(mesh_, packedVertices, packedIndices, packed_);
}

}  // namespace ideora
