#include "platform/files/browser_storage.h"

#include <emscripten.h>

namespace ideora {
namespace {

// The page sets this up before the game starts; a page without it (a test
// harness of its own) has nothing to copy to.
EM_JS(void, FlushFromPage, (), {
  if (Module['ideoraStorage']) Module['ideoraStorage'].flush();
});

}  // namespace

void FlushBrowserStorage() { FlushFromPage(); }

}  // namespace ideora
