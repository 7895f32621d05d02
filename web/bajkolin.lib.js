// What the app's C++ asks of the page: media controls, the data folder's saving to
// IndexedDB, the file input. Each runs on the page's main thread (__proxy), where
// navigator and the file system are.
mergeInto(LibraryManager.library, {
  bk_media_publish__proxy: 'sync',
  bk_media_publish: function (title, artPath, lengthSeconds) {
    if (!('mediaSession' in navigator)) return;
    var art = UTF8ToString(artPath);
    var artwork = [];
    if (art && art !== Module['bajkolinCoverPath']) {
      try {
        // The cover is a picture of the pack in the file system: the controls get it as a
        // blob, kept while it is shown (the browser may fetch it again at any time).
        var bytes = FS.readFile(art);
        var type = /\.jpe?g$/i.test(art) ? 'image/jpeg' : 'image/png';
        var old = Module['bajkolinCoverUrl'];
        Module['bajkolinCoverUrl'] = URL.createObjectURL(new Blob([bytes], { type: type }));
        Module['bajkolinCoverType'] = type;
        Module['bajkolinCoverPath'] = art;
        if (old) setTimeout(function () { URL.revokeObjectURL(old); }, 60000);
      } catch (e) {
        console.warn('Bajkolin: no cover for the media controls (' + art + '): ' + e);
      }
    }
    if (art && art === Module['bajkolinCoverPath']) {
      artwork.push({ src: Module['bajkolinCoverUrl'], type: Module['bajkolinCoverType'] });
    }
    navigator.mediaSession.metadata = new MediaMetadata({ title: UTF8ToString(title), artist: 'Bajkolin', artwork: artwork });
    Module['bajkolinMediaLength'] = lengthSeconds;
    var act = function (kind) {
      return function (details) {
        var at = details && (details.seekTime || details.seekOffset) || 0;
        Module['_bajkolin_media_action'](kind, at);
      };
    };
    var handlers = { play: 0, pause: 1, nexttrack: 2, previoustrack: 3, seekto: 4, seekbackward: 5, seekforward: 6, stop: 7 };
    Object.keys(handlers).forEach(function (name) {
      try { navigator.mediaSession.setActionHandler(name, act(handlers[name])); } catch (e) { /* not offered here */ }
    });
  },

  bk_media_playing__proxy: 'sync',
  bk_media_playing: function (playing) {
    if ('mediaSession' in navigator) navigator.mediaSession.playbackState = playing ? 'playing' : 'paused';
  },

  bk_media_position__proxy: 'sync',
  bk_media_position: function (seconds, lengthSeconds) {
    if (!('mediaSession' in navigator) || !navigator.mediaSession.setPositionState) return;
    if (!(lengthSeconds > 0)) return;
    try {
      navigator.mediaSession.setPositionState({ duration: lengthSeconds, playbackRate: 1,
        position: Math.max(0, Math.min(seconds, lengthSeconds)) });
    } catch (e) { /* a position the browser refuses is not worth a failure */ }
  },

  bk_media_withdraw__proxy: 'sync',
  bk_media_withdraw: function () {
    if (!('mediaSession' in navigator)) return;
    navigator.mediaSession.metadata = null;
    navigator.mediaSession.playbackState = 'none';
    ['play', 'pause', 'nexttrack', 'previoustrack', 'seekto', 'seekbackward', 'seekforward', 'stop'].forEach(function (name) {
      try { navigator.mediaSession.setActionHandler(name, null); } catch (e) { /* not offered here */ }
    });
  },

  // A file or folder was flushed: once the running frame is over, the data folder's changes
  // go to IndexedDB in one transaction (web/page.js).
  bk_data_flushed__proxy: 'async',
  bk_data_flushed: function () {
    if (Module['bajkolinDataFlushed']) Module['bajkolinDataFlushed']();
  },

  // The file input for own recordings; 0 when the page has none.
  bk_choose_files__proxy: 'sync',
  bk_choose_files: function () {
    return Module['bajkolinChooseFiles'] ? (Module['bajkolinChooseFiles'](), 1) : 0;
  },

  // What the input gave since it was opened: null while the user chooses, else the paths
  // in the file system one per line (empty when cancelled). The caller frees it.
  bk_take_chosen_files__proxy: 'sync',
  bk_take_chosen_files: function () {
    var chosen = Module['bajkolinTakeChosen'] ? Module['bajkolinTakeChosen']() : null;
    if (chosen === null) return 0;
    var text = chosen.join('\n');
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },
  bk_take_chosen_files__deps: ['malloc'],
});
