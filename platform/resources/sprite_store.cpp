/*
 * Turns sprite names into PNG files and textures, caching the outcome for each name. Lookup()
 * searches the folders and reads the size from the header, which is all Find() needs; Texture()
 * builds on the same entry and decodes the picture on first use. Failures are cached too, so a bad
 * name is logged once rather than every frame. Cached textures belong to one renderer at a time.
 */
#include "platform/resources/sprite_store.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/log.h"
#include "platform/files/file_ops.h"
#include "platform/core/quote_input.h"
#include "platform/files/paths.h"
#include "platform/resources/png_header.h"

namespace ideora {
namespace {

// Names come from scene files: nothing in one may reach outside the folders.
bool IsPlainName(std::string_view name) {
  // The ".." test matches anywhere, so "a..b" is refused while "ball.v2" passes.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string Joined(const std::vector<std::string>& folders) {
  std::string out;
  for (const std::string& f : folders) out += (out.empty() ? "" : ", ") + f;
  return out;
}

}  // namespace

SpriteStore::SpriteStore(Log& log, std::vector<std::string> folders) : log_(log), folders_(std::move(folders)) {}

SpriteStore::Entry& SpriteStore::Lookup(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  // Inserted before the checks, so each early return below leaves a remembered "not found" entry.
  Entry& entry = entries_[std::string(name)];
  if (!IsPlainName(name)) {
    log_.Error("sprite " + QuoteInput(name) + ": not a plain name");
    return entry;
  }
  // Folder order is priority. The first existing file settles the matter: if it isn't a PNG, later
  // folders are not tried.
  for (const std::string& folder : folders_) {
    const std::string path = folder + "/" + std::string(name) + ".png";
    if (!FileExists(path)) continue;
    const auto size = ReadPngSize(path);
    if (!size) {
      log_.Error("sprite " + QuoteInput(name) + ": " + path + " is not a PNG file");
      return entry;
    }
    entry.found = true;
    entry.sprite = {path, size->width, size->height};
    return entry;
  }
  log_.Error("sprite " + QuoteInput(name) + " not found in " + Joined(folders_));
  return entry;
}

const Sprite* SpriteStore::Find(std::string_view name) {
  Entry& entry = Lookup(name);
  return entry.found ? &entry.sprite : nullptr;
}

SDL_Texture* SpriteStore::Texture(std::string_view name, SDL_Renderer* renderer) {
  if (renderer != textureRenderer_) {
    ForgetTextures();
    textureRenderer_ = renderer;
  }
  Entry& entry = Lookup(name);
  // A missing or undecodable sprite returns here without another attempt, and so does one already
  // decoded.
  if (!entry.found || entry.decodeFailed || entry.texture) return entry.texture;
  std::string why;
  const auto bytes = ReadRegularFile(entry.sprite.path, kLargestImageFile, why);
  // Puts the read failure where SDL_GetError() will find it, so the one log call below covers both
  // reading and decoding.
  if (!bytes) SDL_SetError("%s", why.c_str());
  SDL_Surface* surface =
      bytes ? IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1) : nullptr;
  if (surface) {
    // The texture gets its own copy of the pixels, so the surface can be freed at once.
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
  }
  if (!entry.texture) {
    entry.decodeFailed = true;
    log_.Error("sprite " + QuoteInput(name) + ": cannot decode " + entry.sprite.path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return entry.texture;
}

void SpriteStore::ForgetTextures() {
  // Drops the pointers without destroying the textures, since SDL frees those along with their
  // renderer and they may already be gone. Sizes and decode failures stay cached.
  for (auto& [name, entry] : entries_) entry.texture = nullptr;
  textureRenderer_ = nullptr;
}

}  // namespace ideora
