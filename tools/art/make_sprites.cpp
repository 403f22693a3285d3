/*
 * Turns sprite source files into PNGs in two phases. The first reads every file into one list and
 * checks names across all of them; the second creates the folder, then renders and saves in list
 * order with one shared FontBook. A fault in the second phase leaves the PNGs already written in
 * place.
 */
#include "tools/art/make_sprites.h"

#include <filesystem>
#include <map>

#include "platform/files/file_ops.h"
#include "tools/art/sprite_reader.h"
#include "tools/art/sprite_renderer.h"

namespace ideora::art {

bool MakeSprites(const MakeSpritesOptions& options, Log& log) {
  std::vector<SpriteSource> sprites;
  std::map<std::string, std::string> madeFrom;  // sprite name -> source file
  for (const std::string& source : options.sources) {
    const auto bytes = ReadAllBytes(source);
    if (!bytes) {
      log.Error(source + ": cannot read the file");
      return false;
    }
    std::string error;
    auto read = ReadSpriteSources(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                  source, error);
    if (!read) {
      log.Error(error);
      return false;
    }
    for (SpriteSource& sprite : *read) {
      // On a clash emplace keeps the earlier entry, so `it` still names the file that claimed the
      // name first, even when that is this same file.
      if (auto [it, added] = madeFrom.emplace(sprite.name, source); !added) {
        log.Error(source + ": sprite \"" + sprite.name + "\": key \"name\": also made by " + it->second);
        return false;
      }
      sprites.push_back(std::move(sprite));
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(options.outputFolder, ec);
  // An existing folder is no error: create_directories then returns false but leaves ec clear.
  if (ec) {
    log.Error("cannot create " + options.outputFolder + ": " + ec.message());
    return false;
  }
  FontBook fonts(options.fontFolder);
  for (const SpriteSource& sprite : sprites) {
    std::string error;
    auto image = RenderSprite(sprite, fonts, error);
    if (!image || !image->SavePng(options.outputFolder + "/" + sprite.name + ".png", error)) {
      log.Error(madeFrom[sprite.name] + ": " + error);
      return false;
    }
  }
  log.Info("wrote " + std::to_string(sprites.size()) + " sprites to " + options.outputFolder);
  return true;
}

}  // namespace ideora::art
