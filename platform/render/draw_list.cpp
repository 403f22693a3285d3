/*
 * Records drawing as a list of commands and plays it through an SDL renderer in the same order.
 * Triangles live in shared vertex and index arrays, where each geometry command owns one range;
 * other commands carry their values themselves. A list can hold another by pointer, to be played
 * in its place, or copy another's commands. Commands before sealed_ no longer take in new
 * triangles. Textures and held lists are plain pointers, so they must still exist when the list is
 * played.
 */
#include "platform/render/draw_list.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace ideora {
namespace {

// One counter serves all lists, so no two draws from it give the same number, even on different
// threads. Ids start at 1, as 0 in contentsId_ means none has been given yet.
std::atomic<std::uint64_t> lastContentsId{0};

}  // namespace

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

void DrawList::swap(DrawList& other) noexcept {
  commands_.swap(other.commands_);
  vertices_.swap(other.vertices_);
  indices_.swap(other.indices_);
  std::swap(sealed_, other.sealed_);
  // The id names the contents, so it travels with them.
  std::swap(contentsId_, other.contentsId_);
}

void DrawList::Reset() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  // With an old seal left in place, triangles added to the refilled list would not join until it
  // had more commands than before.
  sealed_ = 0;
  Changed();
}

void DrawList::AddViewport(std::optional<FlippedRect> box) {
  commands_.push_back({box ? Kind::Viewport : Kind::WholeViewport, nullptr, {}, box.value_or(FlippedRect{}), 0, 0, 0, 0,
                       nullptr, 0, {}});
  Changed();
}

void DrawList::AddClear(Rgba8 color) {
  commands_.push_back({Kind::Clear, nullptr, color, {}, 0, 0, 0, 0, nullptr, 0, {}});
  Changed();
}

void DrawList::AddClearOutput(Rgba8 color) {
  commands_.push_back({Kind::ClearOutput, nullptr, color, {}, 0, 0, 0, 0, nullptr, 0, {}});
  Changed();
}

// Triangles right after triangles of the same texture join their call: one
// call of many triangles costs a GPU driver far less than many calls, and
// draws the same, since the triangles keep their order and indices never
// reach across the join.
void DrawList::AddGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  // Adding no command here also keeps an empty call from splitting a run of triangles that could
  // join.
  if (vertices.empty() || indices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // The last command can grow only if it was added after the last seal. Being last, its vertices
  // and indices also end where the arrays end, so appending extends its ranges without a gap.
  if (commands_.size() > sealed_ && commands_.back().kind == Kind::Geometry && commands_.back().texture == texture) {
    Command& joined = commands_.back();
    const std::uint32_t offset = base - joined.firstVertex;
    // Indices count from the command's first vertex. If the joined command starts at vertex 10 and
    // has 4, base is 14 and offset 4, so 0, 1, 2 become 4, 5, 6.
    for (int i : indices) indices_.push_back(i + static_cast<int>(offset));
    joined.vertexCount += static_cast<std::uint32_t>(vertices.size());
    joined.indexCount += static_cast<std::uint32_t>(indices.size());
  } else {
    commands_.push_back({Kind::Geometry, texture, {}, {}, base, static_cast<std::uint32_t>(vertices.size()),
                         static_cast<std::uint32_t>(indices_.size()), static_cast<std::uint32_t>(indices.size()),
                         nullptr, 0, {}});
    indices_.insert(indices_.end(), indices.begin(), indices.end());
  }
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  Changed();
}

void DrawList::AddCopy(SDL_Texture* texture, FlippedRect dest, Rgba8 tint, FlippedRect source) {
  commands_.push_back({Kind::Copy, texture, tint, dest, 0, 0, 0, 0, nullptr, 0, source});
  Changed();
}

// Commands add their vertices in order and a seal stops joins, so the
// first triangles after `size` start where the dropped vertices do.
void DrawList::Truncate(size_t size) {
  if (size >= commands_.size()) return;
  for (size_t i = size; i < commands_.size(); ++i) {
    // The first dropped geometry marks the cut for both arrays. If Clear, Geometry of 3 vertices,
    // Copy and a second Geometry are cut to two commands, the second Geometry starts at vertex 3,
    // so 3 vertices stay. With no geometry dropped, the arrays stay whole.
    if (commands_[i].kind != Kind::Geometry) continue;
    vertices_.resize(commands_[i].firstVertex);
    indices_.resize(commands_[i].firstIndex);
    break;
  }
  commands_.resize(size);
  // A seal past the new end would stop the next triangles from joining one another.
  sealed_ = std::min(sealed_, size);
  Changed();
}

bool DrawList::Keeps(const DrawList& kept, size_t first) const {
  // The min keeps the start within the list when `first` is past its end. Only this list's own
  // commands are searched, not those of the lists it holds.
  return std::any_of(commands_.begin() + static_cast<std::ptrdiff_t>(std::min(first, commands_.size())),
                     commands_.end(), [&](const Command& c) { return c.kind == Kind::Kept && c.kept == &kept; });
}

std::uint64_t DrawList::contentsId() const {
  // A number is drawn only when asked for, then stays until contentsId_ is 0 again.
  if (contentsId_ == 0) contentsId_ = ++lastContentsId;
  return contentsId_;
}

void DrawList::AddKept(const DrawList& kept) {
  Seal();
  // The id records what `kept` holds now, but Play doesn't check it: it draws whatever `kept`
  // holds by then.
  commands_.push_back({Kind::Kept, nullptr, {}, {}, 0, 0, 0, 0, &kept, kept.contentsId(), {}});
  Seal();
  Changed();
}

// Indices count from their command's first vertex, so they copy as they are.
void DrawList::AppendFrom(const DrawList& other, size_t first) {
  Seal();
  // `other` must be a different list: appending a list to itself would move the arrays being read
  // and push the loop's end ahead of it.
  for (size_t i = first; i < other.commands_.size(); ++i) {
    Command c = other.commands_[i];
    if (c.kind == Kind::Geometry) {
      // The source places are taken before the command's starts are overwritten. With 20 vertices
      // here, a command that began at vertex 5 in `other` now begins at 20.
      const auto v = other.vertices_.begin() + c.firstVertex;
      const auto x = other.indices_.begin() + c.firstIndex;
      c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
      c.firstIndex = static_cast<std::uint32_t>(indices_.size());
      vertices_.insert(vertices_.end(), v, v + c.vertexCount);
      indices_.insert(indices_.end(), x, x + c.indexCount);
    }
    commands_.push_back(c);
  }
  // Triangles added next begin a command of their own instead of growing a copied one.
  Seal();
  Changed();
}

size_t DrawList::vertexCount() const { return vertices_.size(); }

bool DrawList::startsAfresh() const {
  for (const Command& c : commands_) {
    if (c.kind == Kind::Viewport || c.kind == Kind::WholeViewport) continue;
    // The first command that isn't a viewport decides. A held list counts as no clear, even if it
    // begins with one itself, and a list of nothing but viewports gives false.
    return c.kind == Kind::Clear || c.kind == Kind::ClearOutput;
  }
  return false;
}

void DrawList::Play(SDL_Renderer* renderer, size_t first) const {
  for (size_t i = first; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    switch (c.kind) {
      case Kind::Viewport: {
        // SDL viewports are whole pixels, so fractions are cut off: x 10.9 becomes 10.
        const SDL_Rect box{static_cast<int>(c.dest.x), static_cast<int>(c.dest.y), static_cast<int>(c.dest.width),
                           static_cast<int>(c.dest.height)};
        SDL_RenderSetViewport(renderer, &box);
        break;
      }
      case Kind::WholeViewport:
        SDL_RenderSetViewport(renderer, nullptr);
        break;
      case Kind::Clear:
        // SDL_RenderClear would ignore the viewport and paint over the bars.
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        // With blending on, a clear colour that is partly transparent would let the old picture
        // show through.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        break;
      case Kind::ClearOutput:
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(renderer);
        break;
      case Kind::Geometry:
        // SDL counts indices from the vertex pointer it is given, so passing the command's first
        // vertex lets them be used as stored.
        SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                           indices_.data() + c.firstIndex, static_cast<int>(c.indexCount));
        break;
      case Kind::Copy: {
        // These settings stay on the texture, so each copy sets both; otherwise the tint of an
        // earlier copy would carry over.
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        const SDL_FRect dest{c.dest.x, c.dest.y, c.dest.width, c.dest.height};
        const SDL_Rect source{static_cast<int>(c.source.x), static_cast<int>(c.source.y),
                              static_cast<int>(c.source.width), static_cast<int>(c.source.height)};
        // A source without width means the whole texture.
        SDL_RenderCopyF(renderer, c.texture, c.source.width > 0 ? &source : nullptr, &dest);
        break;
      }
      case Kind::Kept:
        // Held lists play from their start and may hold others, so a list must never reach itself
        // this way. A viewport set inside stays set for the commands that follow.
        c.kept->Play(renderer, 0);
        break;
    }
  }
}

// Vertices compare as bytes: SDL_Vertex is floats and bytes with no padding,
// and a difference in any bit is a reason to draw.
bool DrawList::operator==(const DrawList& other) const {
  static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));
  // The seal and the id don't count, so lists built separately can be equal. Sizes are compared
  // before the bytes, and empty lists skip memcmp because data() may then be null, which memcmp
  // doesn't allow even for zero bytes.
  return commands_ == other.commands_ && indices_ == other.indices_ && vertices_.size() == other.vertices_.size() &&
         (vertices_.empty() ||
          std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0);
}

}  // namespace ideora
