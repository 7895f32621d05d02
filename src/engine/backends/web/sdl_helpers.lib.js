// SDL's emscripten audio calls autoResumeAudioContext and dynCall, which emcc includes only
// when something depends on them: the web backend calls this once.
mergeInto(LibraryManager.library, {
  bajkolin_need_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  bajkolin_need_sdl_helpers: function () {},
});
