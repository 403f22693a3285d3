// One line of news over the game, for a few seconds: what the page cannot do
// (keep progress, play sound) while the game plays on.
function ideoraNotice(text) {
  var line = document.createElement('div');
  line.className = 'notice';
  line.setAttribute('role', 'status');
  line.textContent = text;
  document.body.appendChild(line);
  setTimeout(function () { line.style.opacity = '0'; }, 6000);
  setTimeout(function () { line.remove(); }, 7000);
}
