// Installs the service worker that keeps the page for offline play. Browsers
// allow one only on a secure origin (https, or this machine's loopback), so a
// phone reaching a plain-http address plays online only.
if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('service_worker.js').catch(function (error) {
    console.warn('ideora: no offline copy of the game: ' + error);
  });
}
