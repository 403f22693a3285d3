// Full screen on request: F11 on a desktop browser, the corner button on a
// phone whose browser allows it. The whole page goes full screen, so the
// canvas re-fits through the same resize as a rotation.
(function () {
  var button = document.getElementById('fullscreen');
  var root = document.documentElement;
  function active() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }
  function enter() {
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    var asked = request.call(root);
    // A phone held sideways still plays portrait where the browser lets a page say so.
    if (asked && asked.then) asked.then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function () {});
    }).catch(function () {});
  }
  function leave() { (document.exitFullscreen || document.webkitExitFullscreen).call(document); }
  function toggle() { if (active()) leave(); else enter(); }
  // Before the game sees the key: the browser's own F11 would leave the page
  // out of the fullscreen API, and the game has no window of its own to grow.
  window.addEventListener('keydown', function (event) {
    if (event.key !== 'F11') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) toggle();
  }, true);
  var touchScreen = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  var standalone = window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  function showButton() {
    var allowed = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    button.style.display = touchScreen && allowed && !standalone && !active() ? 'block' : 'none';
  }
  button.addEventListener('click', enter);
  document.addEventListener('fullscreenchange', showButton);
  document.addEventListener('webkitfullscreenchange', showButton);
  showButton();
})();
