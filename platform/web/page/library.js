// What the program needs from emscripten's JavaScript library beyond what it asks for itself:
// SDL's sound start calls these from its inline scripts, which the linker cannot see.
mergeInto(LibraryManager.library, {
  egg_sdl_audio_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  egg_sdl_audio_support: function () {},
  // The sound resumes at the first key, click or touch, as in emscripten's own; a resume still
  // pending when the sound is closed (the app's end, a handover to another tab) is refused by
  // the browser, which is no fault of the page's.
  $autoResumeAudioContext__deps: ["$listenOnce"],
  $autoResumeAudioContext: function (ctx, elements) {
    if (!elements) elements = [document, document.getElementById("canvas")];
    ["keydown", "mousedown", "touchstart"].forEach(function (event) {
      elements.forEach(function (element) {
        if (!element) return;
        listenOnce(element, event, function () {
          if (ctx.state === "suspended") ctx.resume().catch(function () {});
        });
      });
    });
  },
});
