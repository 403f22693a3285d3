/*
 * Hands bytes from the program's memory to the page as a download: DownloadFromPage copies them
 * into a Blob and clicks a short-lived link to it.
 */
#include "platform/files/browser_download.h"

#include <emscripten.h>

namespace ideora {
namespace {

// slice copies the bytes during the call, so the caller may free them afterwards. The object URL
// outlives the click by 60 seconds.
EM_JS(void, DownloadFromPage, (const char* name, const std::uint8_t* bytes, int size, const char* type), {
  const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type : UTF8ToString(type)});
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
});

}  // namespace

void OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes, const std::string& type) {
  DownloadFromPage(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), type.c_str());
}

}  // namespace ideora
