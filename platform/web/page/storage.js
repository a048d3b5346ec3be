// The page's lasting store (a script run before the program). The data folder is an IDBFS mount:
// read in from IndexedDB before main, and copied back after each committed file when the
// program asks (eggStorage.flush). One copy runs at a time; commits made during a copy are
// covered by the next. The program hears how each copy ended (egg_storage_settled).
var eggStorage = {
  running: false,
  wanted: 0,
  // A store that does not answer (some browsers when it is full) counts as failed after this long:
  // the child is told "not saved" rather than left waiting.
  patienceMs: 8000,
  flush: function (commit) {
    eggStorage.wanted = Math.max(eggStorage.wanted, commit);
    if (!eggStorage.running) eggStorage.start();
  },
  start: function () {
    var upTo = eggStorage.wanted;
    var answered = false;
    eggStorage.running = true;
    var finish = function (err) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      eggStorage.running = false;
      if (err) console.error("eggstudio: the store could not be written:", err);
      Module._egg_storage_settled(upTo, err ? 0 : 1);
      if (eggStorage.wanted > upTo) eggStorage.start();
    };
    var timer = setTimeout(function () { finish(new Error("the store did not answer")); }, eggStorage.patienceMs);
    FS.syncfs(false, finish);
  },
  // True while a copy runs or waits: leaving the page now could lose the newest files.
  busy: function () { return eggStorage.running; },
};

Module.preRun = (Module.preRun || []).concat(function () {
  ENV.ICU_DATA = "/app/icu";
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("egg-store");
  FS.syncfs(true, function (err) {
    if (err) console.error("eggstudio: the store could not be read:", err);
    removeRunDependency("egg-store");
  });
});

// A copy still running when the tab closes may not finish: ask the user to wait for it.
if (typeof window !== "undefined") {
  window.addEventListener("beforeunload", function (e) {
    if (eggStorage.busy()) { e.preventDefault(); e.returnValue = ""; }
  });
}
