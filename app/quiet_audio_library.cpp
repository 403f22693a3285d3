#include "app/quiet_audio_library.h"

#include <dlfcn.h>

namespace ideora {
namespace {

// ALSA's error handler type (snd_lib_error_handler_t), declared here so the
// game needs neither ALSA's headers nor a link to it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAudioLibraryMessages() {
#ifdef __EMSCRIPTEN__
  return;  // a page plays through Web Audio, and cannot load libraries at all
#endif
  // SDL loads the same library later and finds it loaded with our handler
  // set; the handle stays open so the handler does too.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaMessage);
}

}  // namespace ideora
