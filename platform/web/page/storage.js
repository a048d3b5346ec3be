// The page's lasting store (a script run before the program). The data folder is an IDBFS mount:
// read in from IndexedDB before main, and copied back after each committed file when the
// program asks (eggStorage.flush). One copy runs at a time; commits made during a copy are
// covered by the next. The program hears how each copy ended (egg_storage_settled).
var eggStorage = {
  running: false,
  wanted: 0,
  flush: function (commit) {
    eggStorage.wanted = Math.max(eggStorage.wanted, commit);
    if (!eggStorage.running) eggStorage.start();
  },
  start: function () {
    var upTo = eggStorage.wanted;
    eggStorage.running = true;
    FS.syncfs(false, function (err) {
      eggStorage.running = false;
      if (err) console.error("eggstudio: the store could not be written:", err);
      Module._egg_storage_settled(upTo, err ? 0 : 1);
      if (eggStorage.wanted > upTo) eggStorage.start();
    });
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
