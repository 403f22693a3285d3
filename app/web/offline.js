// Installs the service worker that keeps the page for offline play
// (service_worker.js.in), once the game runs, so storing the game's files
// never competes with the first download. Browsers allow one only on a
// secure origin (https, or this machine's loopback), so a phone reaching a
// plain-http address plays online only.
Module['postRun'] = (Module['postRun'] || []).concat(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('service_worker.js').catch(function (error) {
    console.warn('ideora: no offline copy of the game: ' + error);
  });
});
