#pragma once
// A browser page's files live in memory; the data folder is mirrored into the
// browser's IndexedDB (app/web/storage.js). A finished save calls this to
// copy the folder out, so the progress outlives the tab.
namespace ideora {

void FlushBrowserStorage();

}  // namespace ideora
