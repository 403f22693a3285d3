#pragma once
// One frame's drawing held as the SDL calls it will make: the painter writes
// into a list, and the list is played onto the renderer when the frame is
// shown. Two lists that are equal would put the same pixels on the screen,
// which lets an unchanged frame go undrawn.
//
// A list refers to textures; they must live until the list has been played.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/mesh.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace ideora {

// A rectangle in SDL's pixels: origin at the top-left, y down.
struct FlippedRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(FlippedRect, FlippedRect) = default;
};

class DrawList {
 public:
  DrawList();
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;
  void swap(DrawList& other) noexcept;

  void Reset();
  // Later commands draw into `box`; none for the whole output.
  void AddViewport(std::optional<FlippedRect> box);
  // Fills the viewport, ignoring blending.
  void AddClear(Rgba8 color);
  // Fills the whole output, whatever the viewport.
  void AddClearOutput(Rgba8 color);
  // Triangles; a null texture fills them with the vertex colours. They may
  // join the last command unless the list was sealed after it.
  void AddGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // The texture's `source` pixels (all of them when it is empty) stretched
  // over `dest`, their colours multiplied by `tint`.
  void AddCopy(SDL_Texture* texture, FlippedRect dest, Rgba8 tint, FlippedRect source = {});
  // The commands of `other` from its `first` on, after these.
  void AppendFrom(const DrawList& other, size_t first);
  // All of `kept` played where this command stands, without copying it:
  // `kept` must live, unchanged, until this list has been played. Two such
  // commands are equal when they name the same contents, which costs one
  // comparison however long `kept` is.
  void AddKept(const DrawList& kept);
  // Drops the commands from `size` on, with their vertices.
  void Truncate(size_t size);
  // Whether a command from `first` on plays `kept`.
  bool Keeps(const DrawList& kept, size_t first) const;
  // What is added from now on starts a command of its own, so the commands
  // so far stay as they are (played, or copied out).
  void Seal() { sealed_ = commands_.size(); }

  size_t size() const { return commands_.size(); }
  size_t vertexCount() const;
  // Whether the list, past setting its viewport, first paints all of it.
  bool startsAfresh() const;
  // Makes the SDL calls of the commands from `first` on.
  void Play(SDL_Renderer* renderer, size_t first) const;

  bool operator==(const DrawList& other) const;

 private:
  enum class Kind : std::uint8_t { Viewport, WholeViewport, Clear, ClearOutput, Geometry, Copy, Kept };
  struct Command {
    Kind kind;
    SDL_Texture* texture;
    Rgba8 color;       // Clear, ClearOutput: the colour; Copy: the tint
    FlippedRect dest;  // Copy; Viewport: the box
    std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;  // Geometry
    const DrawList* kept;    // Kept: the list played
    std::uint64_t contents;  // Kept: its contentsId() when added
    FlippedRect source;      // Copy: the texture's pixels copied; empty for all
    friend bool operator==(const Command&, const Command&) = default;
  };

  // A name for what the list holds now, unique in the process: taken when
  // another list first keeps it, dropped by any change.
  std::uint64_t contentsId() const;
  void Changed() { contentsId_ = 0; }

  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  size_t sealed_ = 0;  // commands before this never grow
  mutable std::uint64_t contentsId_ = 0;  // 0: none taken since the last change
};

}  // namespace ideora
