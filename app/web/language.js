// The game's language: the browser's preferred languages reach it through
// SDL, mapped as on the desktop; "?lang=xx" in the address overrides them the
// way IDEORA_LANG does there.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var asked = new URLSearchParams(location.search).get('lang');
  if (asked) ENV['IDEORA_LANG'] = asked;
});
