// Keeps the game playable offline after the first visit: every file of the
// page is fetched from the network while there is one (so a new build shows
// at once) and kept; without a network the kept copy answers.
'use strict';
const CACHE = 'ideora';
const PAGE = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'icon.png', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (offline) {
      // "?lang=fr" and the like are the same page.
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw offline;
    }
  })());
});
