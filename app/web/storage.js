// The progress folder, kept in the browser's IndexedDB: read in before the
// game starts, written back after every save the game finishes there (the
// game's own atomic save runs in memory first; IndexedDB takes the folder's
// new state in one transaction, so it never holds half a save). Storage that
// is blocked (a private window) or full means progress that lasts only as
// long as the page, said once on screen.
Module['ideoraStorage'] = (function () {
  var folder = '/progress';
  var usable = false, busy = false, again = false, told = false;

  function cannotSave(why) {
    usable = false;
    console.warn('ideora: progress cannot be saved in this browser: ' + why);
    if (told) return;
    told = true;
    ideoraNotice('This browser is not keeping the game\u2019s progress (its storage is blocked or full); play goes on.');
  }

  function flush() {
    if (!usable) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      // A save that came while this one ran may have removed a file it was
      // copying; the next copy settles it.
      if (again) { again = false; flush(); return; }
      if (error) cannotSave(String(error && (error.message || error.name) || error));
    });
  }

  function load() {
    ENV['IDEORA_DATA_DIR'] = folder;
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('ideora-progress');
    var done = false;
    var finish = function (error) {
      if (done) return;
      done = true;
      if (error) cannotSave(String(error && (error.message || error.name) || error));
      else usable = true;
      removeRunDependency('ideora-progress');
    };
    try {
      FS.syncfs(true, finish);
    } catch (error) {
      finish(error);
    }
  }

  Module['preRun'] = (Module['preRun'] || []).concat(load);
  return { flush: flush, folder: folder };
})();
