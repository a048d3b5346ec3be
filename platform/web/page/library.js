// What the program needs from emscripten's JavaScript library beyond what it asks for itself:
// SDL's sound start calls these from its inline scripts, which the linker cannot see.
mergeInto(LibraryManager.library, {
  egg_sdl_audio_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  egg_sdl_audio_support: function () {},
});
