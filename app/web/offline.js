// The page works offline after the first visit (service_worker.js.in). The
// worker is asked for once the game is running, so storing the game's files
// never competes with the first download; a browser without workers, or a
// page not served from a secure origin, plays on without them.
Module['postRun'] = (Module['postRun'] || []).concat(function () {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('ideora: the game will not be kept for offline play: ' + error);
  });
});
