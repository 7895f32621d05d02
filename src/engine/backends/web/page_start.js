// Before main: the files of files.json (the pack, the fonts) are fetched into the file
// system, several at once; main waits for them. The first touch, click or key resumes
// SDL's AudioContext inside that gesture, so the sound the tap starts is heard.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  function mkdirs(path) {
    var parts = path.split('/').slice(1, -1);
    var at = '';
    parts.forEach(function (p) {
      at += '/' + p;
      try { FS.mkdir(at); } catch (e) { /* already there */ }
    });
  }
  function fetchAll(list) {
    var next = 0;
    var failed = [];
    function worker() {
      if (next >= list.length) return Promise.resolve();
      var f = list[next++];
      return fetch(f.url).then(function (r) {
        if (!r.ok) throw new Error(f.url + ': ' + r.status);
        return r.arrayBuffer();
      }).then(function (data) {
        mkdirs(f.path);
        FS.writeFile(f.path, new Uint8Array(data));
      }, function (e) { failed.push(String(e)); }).then(worker);
    }
    var workers = [];
    for (var i = 0; i < 12; i++) workers.push(worker());
    return Promise.all(workers).then(function () {
      if (failed.length) console.error('Bajkolin: ' + failed.length + ' files could not be fetched: ' + failed.slice(0, 5).join(', '));
    });
  }
  addRunDependency('bajkolin-files');
  fetch('files.json').then(function (r) {
    if (!r.ok) throw new Error('files.json: ' + r.status);
    return r.json();
  }).then(function (manifest) {
    Module['bajkolinFiles'] = manifest;
    return fetchAll(manifest.files);
  }).catch(function (e) {
    console.error('Bajkolin: cannot load the pack: ' + e);
  }).then(function () { removeRunDependency('bajkolin-files'); });
});

(function () {
  function resume() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
    if (ctx && ctx.state === 'running') {
      ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (t) {
        document.removeEventListener(t, resume, true);
      });
    }
  }
  if (typeof document !== 'undefined') {
    ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (t) {
      document.addEventListener(t, resume, true);
    });
  }
})();
