#pragma once
// Sprite resources by name: <folder>/<name>.png, searched in the order the
// folders are given (the engine gives the shipped assets' sprites, then the
// folder that build-time tools generate). Sizes come from the PNG header, so
// layout works headless; textures are decoded lazily, the first time a
// sprite is drawn.
//
// Textures belong to the SDL renderer they were made for: SDL frees them
// with it. So the store never destroys one itself; when the renderer changes
// it simply forgets them (see ForgetTextures).
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace ideora {

class Log;

struct Sprite {
  std::string path;
  int width = 0, height = 0;  // pixels
};

class SpriteStore {
 public:
  SpriteStore(Log& log, std::vector<std::string> folders);
  SpriteStore(const SpriteStore&) = delete;
  SpriteStore& operator=(const SpriteStore&) = delete;

  // Null when there is no such sprite; that is logged once per name.
  const Sprite* Find(std::string_view name);
  // The sprite as a texture of `renderer`; null when it is missing or cannot
  // be decoded (logged once).
  SDL_Texture* Texture(std::string_view name, SDL_Renderer* renderer);
  // Call when the renderer goes away or is replaced.
  void ForgetTextures();

 private:
  struct Entry {
    bool found = false;
    Sprite sprite;
    SDL_Texture* texture = nullptr;
    bool decodeFailed = false;
  };
  Entry& Lookup(std::string_view name);

  Log& log_;
  std::vector<std::string> folders_;
  std::map<std::string, Entry, std::less<>> entries_;
  SDL_Renderer* textureRenderer_ = nullptr;  // the renderer the textures above belong to
};

}  // namespace ideora
