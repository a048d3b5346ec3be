// The page's lasting store (a script run before the program). The data folder lives in memory and
// is kept in the browser's IndexedDB: read in before main, and copied back after each committed
// file when the program asks (eggStorage.flush). The records are those the page has always
// written (database "/data", object store "FILE_DATA", one record a path: { timestamp, mode,
// contents }), so a store an earlier page wrote is read as it is.
// - The page reads only once it owns the store (eggOneTab): a second tab of the origin would
//   copy its own whole folder over this one's designs.
// - A read and a copy are each one transaction: a read never sees half of a copy, and a copy
//   compares against the store as it is while it writes.
// - A store that could not be read is never written: the designs it holds stay for a later start,
//   and every save says "not saved" meanwhile.
// - Handed to another tab (eggOneTab), the store gets one last copy and is never written again.
// One copy runs at a time; commits made during a copy are covered by the next. The program hears
// how each copy ended (egg_storage_settled, with why it failed).
var eggStorage = {
  folder: "/data",
  database: "/data",
  version: 21,
  records: "FILE_DATA",
  running: false,
  wanted: 0,
  // Set when the store could not be read: copying the folder now would delete what is stored.
  unread: null,
  // Files changed in the very millisecond of the last copy: a later write in that millisecond has
  // the same time as the copy stored, so the next copy writes them whatever their time says.
  unsure: {},
  // A store that does not answer (some browsers when it is full) counts as failed after this long:
  // the child is told "not saved" rather than left waiting.
  patienceMs: 8000,
  // Set once another tab has been given the store.
  given: false,
  // Why a copy failed, as the program words it (egg_storage_settled); 0: it did not fail.
  causes: { full: 1, unread: 2, silent: 3, given: 4, other: 5 },

  failure: function (kind, message) {
    var e = new Error(message);
    e.kind = kind;
    return e;
  },
  cause: function (err) {
    if (!err) return 0;
    if (err.kind) return eggStorage.causes[err.kind];
    if (err.name === "QuotaExceededError") return eggStorage.causes.full;
    return eggStorage.causes.other;
  },

  open: function (done) {
    if (eggStorage.db) return done(null, eggStorage.db);
    var req;
    try {
      req = indexedDB.open(eggStorage.database, eggStorage.version);
    } catch (e) {
      return done(e);
    }
    req.onupgradeneeded = function () {
      var db = req.result;
      var records = db.objectStoreNames.contains(eggStorage.records)
        ? req.transaction.objectStore(eggStorage.records) : db.createObjectStore(eggStorage.records);
      if (!records.indexNames.contains("timestamp")) records.createIndex("timestamp", "timestamp", { unique: false });
    };
    req.onsuccess = function () {
      eggStorage.db = req.result;
      done(null, eggStorage.db);
    };
    req.onerror = function (e) {
      e.preventDefault();
      done(req.error || new Error("the store did not open"));
    };
    req.onblocked = function () { done(new Error("the store is held by an older page")); };
  },

  // Every path under the data folder with its stat, in the page's memory now.
  local: function () {
    var found = {};
    var pending = [eggStorage.folder];
    while (pending.length) {
      var dir = pending.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === "." || name === "..") return;
        var path = dir + "/" + name;
        var stat = FS.stat(path);
        found[path] = stat;
        if (FS.isDir(stat.mode)) pending.push(path);
      });
    }
    return found;
  },

  // Reads the whole store into the data folder in one transaction; done(err).
  read: function (done) {
    var answered = false;
    var finish = function (err) {
      if (answered) return;
      answered = true;
      done(err);
    };
    eggStorage.open(function (err, db) {
      if (err) return finish(err);
      var entries = [];
      var tx;
      try {
        tx = db.transaction([eggStorage.records], "readonly");
        tx.objectStore(eggStorage.records).openCursor().onsuccess = function (e) {
          var cursor = e.target.result;
          if (!cursor) return;
          entries.push([String(cursor.primaryKey), cursor.value]);
          cursor.continue();
        };
      } catch (e) {
        return finish(e);
      }
      tx.onabort = tx.onerror = function (e) {
        if (e) e.preventDefault();
        finish(tx.error || new Error("the store's read was cut short"));
      };
      tx.oncomplete = function () {
        // Folders before what they hold.
        entries.sort(function (a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
        try {
          entries.forEach(function (kv) {
            var path = kv[0], entry = kv[1];
            if (path.indexOf(eggStorage.folder + "/") !== 0) return;
            if (!entry || typeof entry.mode !== "number") throw new Error("the record of " + path + " is damaged");
            if (FS.isDir(entry.mode)) {
              FS.mkdirTree(path, entry.mode);
            } else if (FS.isFile(entry.mode) && entry.contents) {
              FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
              FS.writeFile(path, entry.contents, { canOwn: true });
              FS.chmod(path, entry.mode);
            } else {
              throw new Error("the record of " + path + " is damaged");
            }
            FS.utime(path, entry.timestamp, entry.timestamp);
          });
        } catch (e) {
          return finish(e);
        }
        finish(null);
      };
    });
  },

  // Copies the data folder over the store in one transaction: what changed is written, what the
  // folder no longer holds is removed. done(err).
  write: function (done) {
    var answered = false;
    var finish = function (err) {
      if (answered) return;
      answered = true;
      done(err);
    };
    if (eggStorage.given) return finish(eggStorage.failure("given", "the store belongs to another tab now"));
    if (eggStorage.unread)
      return finish(eggStorage.failure("unread", "the store was not read (" + eggStorage.unread + "), so it is not written"));
    var unsure = eggStorage.unsure;
    eggStorage.unsure = {};
    var ended = function (err) {
      // A copy that failed wrote nothing: what it was to make sure of is still to be made sure of.
      if (err) for (var path in unsure) eggStorage.unsure[path] = true;
      finish(err);
    };
    eggStorage.open(function (err, db) {
      if (err) return ended(err);
      var tx, records, stored = {};
      try {
        tx = db.transaction([eggStorage.records], "readwrite");
        records = tx.objectStore(eggStorage.records);
        records.index("timestamp").openKeyCursor().onsuccess = function (e) {
          var cursor = e.target.result;
          if (cursor) {
            stored[String(cursor.primaryKey)] = cursor.key;
            cursor.continue();
            return;
          }
          // The folder as it is at this moment, against the store as this transaction sees it.
          try {
            var now = Date.now();
            var local = eggStorage.local();
            Object.keys(local).forEach(function (path) {
              var stat = local[path];
              var had = stored[path];
              var time = stat.mtime.getTime();
              if (time >= now) eggStorage.unsure[path] = true;
              if (had && had.getTime && had.getTime() === time && !unsure[path]) return;
              var entry = { timestamp: stat.mtime, mode: stat.mode };
              if (FS.isFile(stat.mode)) entry.contents = FS.readFile(path);
              records.put(entry, path);
            });
            Object.keys(stored).forEach(function (path) {
              if (!(path in local) && path.indexOf(eggStorage.folder + "/") === 0) records.delete(path);
            });
          } catch (e2) {
            ended(e2);
            try { tx.abort(); } catch (e3) { /* already over */ }
          }
        };
      } catch (e) {
        eggStorage.db = null;  // a connection the browser closed: the next copy opens a new one
        return ended(e);
      }
      tx.onabort = tx.onerror = function (e) {
        if (e) e.preventDefault();
        ended(tx.error || new Error("the copy was cut short"));
      };
      tx.oncomplete = function () { ended(null); };
    });
  },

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
      Module._egg_storage_settled(upTo, eggStorage.cause(err));
      if (eggStorage.wanted > upTo) eggStorage.start();
    };
    var timer = setTimeout(function () { finish(eggStorage.failure("silent", "the store did not answer")); }, eggStorage.patienceMs);
    eggStorage.write(finish);
  },
  // The last copy before another tab is given the store: the program has stopped, so the folder
  // no longer changes; after it this tab writes nothing more. done(err).
  handOver: function (done) {
    if (eggStorage.running) return setTimeout(function () { eggStorage.handOver(done); }, 20);
    eggStorage.running = true;
    var answered = false;
    var finish = function (err) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      eggStorage.running = false;
      eggStorage.given = true;
      done(err);
    };
    var timer = setTimeout(function () { finish(eggStorage.failure("silent", "the store did not answer")); }, eggStorage.patienceMs);
    eggStorage.write(finish);
  },
  // True while a copy runs or waits: leaving the page now could lose the newest files.
  busy: function () { return eggStorage.running; },
};

Module.preRun = (Module.preRun || []).concat(function () {
  ENV.ICU_DATA = "/app/icu";
  FS.mkdir(eggStorage.folder);
  addRunDependency("egg-store");
  eggOneTab.own(function () {
    eggStorage.read(function (err) {
      if (err) {
        eggStorage.unread = String(err && err.message || err);
        console.error("eggstudio: the store could not be read; nothing will be written to it:", err);
      }
      removeRunDependency("egg-store");
    });
  });
});

// A copy still running when the tab closes may not finish: ask the user to wait for it.
if (typeof window !== "undefined") {
  window.addEventListener("beforeunload", function (e) {
    if (eggStorage.busy()) { e.preventDefault(); e.returnValue = ""; }
  });
}
