#include "platform/files/browser_download.h"

#include <emscripten.h>

namespace ideora {
namespace {

// The bytes are copied out of the game's memory into a Blob at once; the
// link to it is let go once the browser has had time to start the download.
EM_JS(void, DownloadFromPage, (const char* name, const char* type, const unsigned char* bytes, int size), {
  var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: UTF8ToString(type) });
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 30000);
});

}  // namespace

void OfferDownload(const std::string& fileName, const std::vector<std::uint8_t>& bytes, const std::string& mediaType) {
  DownloadFromPage(fileName.c_str(), mediaType.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace ideora
