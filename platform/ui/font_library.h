#pragma once
// The labels' font: one collection file of Debian's fonts-noto-cjk, read
// into memory on a worker thread so that no frame waits for it (opening the
// 19.5 MB file cold takes about 280 ms). Faces are opened from memory on
// the main thread when first drawn, one per face index, resized as needed.
// Without the collection, a Latin font that Debian installs with fontconfig
// (DejaVu Sans) draws the labels whose every character it has, and the
// missing collection is still reported.
//
// One library serves the whole process: the file never changes, and every
// engine a test creates should not read it again.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ui/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace ideora {

class FontLibrary {
 public:
  enum class State { NotStarted, Loading, Ready, Missing };

  // `locate` and `locateFallback` run on the worker and return a font file's
  // path, or "" when there is none; the fallback is looked for only when the
  // first is missing.
  explicit FontLibrary(std::function<std::string()> locate, std::function<std::string()> locateFallback = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The process's library, which looks for the Noto Sans CJK collection.
  static FontLibrary& Shared();

  // Starts reading on a worker thread, once; returns at once.
  void StartLoading();
  State state() const { return state_.load(std::memory_order_acquire); }
  // Blocks until the file has been read or found missing: for tests and
  // benchmarks that need text at once, never for a frame.
  void WaitUntilLoaded();
  // Why there is no font or only the fallback, naming the package to
  // install; "" otherwise.
  const std::string& problem() const;
  // Whether `font` of this library has a glyph for every character of the
  // UTF-8 `text`; the collection is taken to have them all.
  bool Covers(TTF_Font* font, std::string_view text) const;

  // Face `face` at `pixelSize` (pixels per em); null until Ready or when the
  // face cannot be opened. A file with fewer faces falls back to face 0.
  TTF_Font* Font(int face, int pixelSize);

 private:
  struct OpenFace {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  void Load();

  std::function<std::string()> locate_;
  std::function<std::string()> locateFallback_;
  bool fallback_ = false;  // written by the worker like bytes_
  std::thread worker_;
  std::atomic<State> state_{State::NotStarted};
  // Written by the worker before state_ turns Ready or Missing, read after.
  std::vector<unsigned char> bytes_;
  std::string problem_;
  std::map<int, OpenFace> faces_;
  bool ttfStarted_ = false;  // this library's own TTF_Init succeeded
};

// Where Noto Sans CJK Regular lives: Debian's path and other distributions'
// known paths, then whatever fontconfig names for it; "" when it is not installed.
std::string LocateCjkFont();
// Where DejaVu Sans (Debian's fonts-dejavu-core) lives; "" when it is not installed.
std::string LocateLatinFont();

// Measures with one face of a library that is Ready.
class FontMetrics final : public TextMetrics {
 public:
  FontMetrics(FontLibrary& library, int face) : library_(library), face_(face) {}
  int LineWidth(std::string_view text, int pixelSize) override;
  int LineHeight(int pixelSize) override;

 private:
  FontLibrary& library_;
  int face_;
  std::string scratch_;  // TTF wants a terminated string
};

}  // namespace ideora
