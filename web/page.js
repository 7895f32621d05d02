// The page around the app: one tab per data folder (Web Locks), the data folder in
// IndexedDB, the file input and drops for own recordings, and window.bajkolin for tests.
// Loaded before the app's script, so its steps run before main.
(function () {
  'use strict';
  var DATA = '/bajkolin';  // the data and config folders live below it
  var LOCK = 'bajkolin-data-folder';
  var STORE = 'FILE_DATA';  // IDBFS's object store, so that its populate reads what we write

  var Module = window.Module = window.Module || {};
  Module.canvas = Module.canvas || document.getElementById('canvas');
  Module.print = Module.print || function (t) { console.log(t); };
  Module.printErr = Module.printErr || function (t) { console.warn(t); };
  Module.preRun = Module.preRun || [];

  var status = { started: false, refused: false, syncs: 0, syncErrors: 0, inFlight: 0, persisted: null, lockHeld: false };
  var started;
  var ready = new Promise(function (resolve) { started = resolve; });
  Module.bajkolinStarted = function () {
    status.started = true;
    started();
  };

  // ---- One tab: the second one says so and starts nothing, so it changes nothing.
  function refuse() {
    status.refused = true;
    var note = document.getElementById('second-tab');
    if (note) note.hidden = false;
    if (Module.canvas) Module.canvas.hidden = true;
  }

  function holdLock(then) {
    if (!navigator.locks) {
      console.warn('Bajkolin: no Web Locks here; a second tab is not stopped');
      then();
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (!lock) {
        refuse();
        return undefined;
      }
      status.lockHeld = true;
      then();
      return new Promise(function () { /* held for the tab's life */ });
    });
  }

  // ---- The data folder: IDBFS's populate before main; after each change one transaction.
  var synced = new Map();  // path -> what the last transaction wrote (mode, size, hash)
  var scheduled = false;

  function hash(bytes) {
    var h = 0x811c9dc5;
    for (var i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193);
    return h >>> 0;
  }

  // The folder as it is now, read whole in this one task: a consistent snapshot, since the
  // app's frames do not run while it is taken.
  function snapshot() {
    var entries = new Map();
    var pending = [DATA];
    while (pending.length) {
      var dir = pending.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          pending.push(path);
          entries.set(path, { entry: { timestamp: stat.mtime, mode: stat.mode }, key: 'd' + stat.mode });
        } else if (FS.isFile(stat.mode)) {
          var contents = FS.readFile(path);
          entries.set(path, { entry: { timestamp: stat.mtime, mode: stat.mode, contents: contents },
            key: stat.mode + ':' + contents.length + ':' + hash(contents) });
        }
      });
    }
    return entries;
  }

  function syncNow() {
    scheduled = false;
    var db = IDBFS.dbs[DATA];
    if (!db) return;
    var now = snapshot();
    var puts = [];
    var deletes = [];
    now.forEach(function (e, path) { if (synced.get(path) !== e.key) puts.push(path); });
    synced.forEach(function (_key, path) { if (!now.has(path)) deletes.push(path); });
    if (!puts.length && !deletes.length) return;
    var before = new Map(synced);
    var tx;
    try {
      tx = db.transaction([STORE], 'readwrite');
      var store = tx.objectStore(STORE);
      // Parents before children, children before parents on removal, as IDBFS orders them.
      puts.sort().forEach(function (path) { store.put(now.get(path).entry, path); });
      deletes.sort().reverse().forEach(function (path) { store.delete(path); });
    } catch (e) {
      failed(e, before);
      return;
    }
    puts.forEach(function (path) { synced.set(path, now.get(path).key); });
    deletes.forEach(function (path) { synced.delete(path); });
    status.inFlight += 1;
    tx.oncomplete = function () {
      status.inFlight -= 1;
      status.syncs += 1;
    };
    tx.onabort = function () {
      status.inFlight -= 1;
      failed(tx.error, before);
    };
    tx.onerror = function (event) { event.preventDefault(); };  // onabort follows and says it
  }

  // The next change writes everything that differs from what IndexedDB really holds.
  function failed(error, before) {
    status.syncErrors += 1;
    synced = before;
    console.error('Bajkolin: the data folder could not be saved in the browser: ' + error);
  }

  Module.bajkolinDataFlushed = function () {
    if (scheduled) return;
    scheduled = true;
    setTimeout(syncNow, 0);  // after the frame that is writing, never in the middle of it
  };

  function mountData(then) {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    FS.syncfs(true, function (error) {
      if (error) console.error('Bajkolin: the saved data could not be read from the browser: ' + error);
      snapshot().forEach(function (e, path) { synced.set(path, e.key); });
      then();
    });
  }

  function askPersistence() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      status.persisted = granted;
      if (!granted) console.warn('Bajkolin: the browser may clear the saved data when space runs short');
    }, function () { status.persisted = false; });
  }

  Module.preRun.push(function () {
    addRunDependency('bajkolin-data');
    holdLock(function () {
      mountData(function () {
        askPersistence();
        removeRunDependency('bajkolin-data');
      });
    });
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && scheduled) syncNow();
  });

  // ---- Own recordings: the file input and a drop on the page put the files in the file
  // system; the app takes them as it takes dropped files on the desktop.
  var chosen = null;
  var counter = 0;

  function intoFileSystem(files) {
    try { FS.mkdir('/tmp/incoming'); } catch (e) { /* already there */ }
    return Promise.all(Array.prototype.map.call(files, function (file) {
      return file.arrayBuffer().then(function (data) {
        counter += 1;
        var name = String(file.name || 'snimka').replace(/[^\w.\- ]/g, '_').slice(-80);
        var path = '/tmp/incoming/' + counter + '-' + name;
        FS.writeFile(path, new Uint8Array(data));
        return path;
      }, function (e) {
        console.error('Bajkolin: cannot read the file ' + file.name + ': ' + e);
        return null;
      });
    })).then(function (paths) { return paths.filter(function (p) { return p; }); });
  }

  function input() {
    var el = document.getElementById('recording-input');
    if (!el) {
      el = document.createElement('input');
      el.type = 'file';
      el.accept = 'audio/*';
      el.multiple = true;
      el.id = 'recording-input';
      el.hidden = true;
      document.body.appendChild(el);
      el.addEventListener('change', function () {
        intoFileSystem(el.files).then(function (paths) { chosen = paths; });
      });
      el.addEventListener('cancel', function () { chosen = []; });
    }
    return el;
  }

  Module.bajkolinChooseFiles = function () {
    chosen = null;
    var el = input();
    el.value = '';
    el.click();
  };
  Module.bajkolinTakeChosen = function () {
    var out = chosen;
    chosen = null;
    return out;
  };

  document.addEventListener('dragover', function (e) { e.preventDefault(); });
  document.addEventListener('drop', function (e) {
    e.preventDefault();
    if (!status.started || !e.dataTransfer) return;
    intoFileSystem(e.dataTransfer.files).then(function (paths) {
      paths.forEach(function (path) { Module.ccall('bajkolin_file_arrived', null, ['string'], [path]); });
    });
  });

  // ---- The automation driver: the same lines as headless, the same JSON answers.
  window.bajkolin = {
    ready: ready,
    status: function () { return Object.assign({}, status); },
    run: function (command) {
      if (status.refused) return Promise.reject(new Error('Bajkolin je već otvoren u drugoj kartici'));
      return ready.then(function () {
        var line = Module.ccall('bajkolin_run', 'string', ['string'], [String(command)]);
        if (line.indexOf('error:') === 0) throw new Error(line);
        return line;
      });
    },
    // Saves what is waiting now rather than after the frame (tests, the page going away).
    syncNow: syncNow,
  };
  input();
})();
