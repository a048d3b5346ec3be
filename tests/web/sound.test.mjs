// The page sounds: the browser's audio context, held back until the first touch, resumes then,
// and from there the program's own mixer fills the browser's sound buffers with what it plays.
//   EGG_WEB_PAGE=build-web/page node --test tests/web/sound.test.mjs
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, newProfile, replay, serve } from "./browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(process.env.EGG_WEB_PAGE || path.join(here, "../../build-web/page"));

let server;
before(async () => { server = await serve(pageDir); });
after(async () => { await server?.close(); });

// Watches every sound processor the page makes: counts the buffers handed to the browser, and
// those with any sample that is not silence, and keeps each state its context passes through.
function listen() {
  window.eggSound = { contexts: [], buffers: 0, heard: 0, states: [] };
  const Context = window.AudioContext;
  const make = Context.prototype.createScriptProcessor;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  Context.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    const context = this;
    window.eggSound.contexts.push(context);
    window.eggSound.states.push(context.state);
    context.addEventListener("statechange", () => window.eggSound.states.push(context.state));
    let set = null;
    Object.defineProperty(node, "onaudioprocess", {
      configurable: true,
      get() { return set; },
      set(fill) {
        set = fill;
        handler.set.call(node, fill && function (e) {
          fill.call(this, e);
          window.eggSound.buffers++;
          for (let c = 0; c < e.outputBuffer.numberOfChannels; c++) {
            if (e.outputBuffer.getChannelData(c).some((s) => s !== 0)) { window.eggSound.heard++; break; }
          }
        });
      },
    });
    return node;
  };
}

test("the first touch starts the sound and the program's mixer is heard", { timeout: 300000 }, async () => {
  const browser = await launch(newProfile());
  try {
    // Before any touch the context waits for one; the taps sound the buttons' clicks.
    const journey = ["wait 1", "tap Canvas/MainMenu/ButtonOptions", "wait 1",
      "tap Canvas/Options/Card/SoundButton", "wait 0.5", "tap Canvas/Options/Card/SoundButton", "wait 1.5", "quit"].join("\n");
    let early;
    const run = await replay(browser, server.url, journey, {
      keepOpen: true,
      beforeLoad: (page) => page.evaluateOnNewDocument(listen),
      onLog: (line, page) => {
        // The first frame is up: no touch yet.
        if (!early && /First frame shown/.test(line)) early = page.evaluate(() => window.eggSound.contexts.map((c) => c.state));
      },
    });
    try {
      assert.equal(run.code, 0, run.log.slice(-30).join("\n"));
      const got = await run.page.evaluate(() => window.eggSound);
      assert.equal(got.contexts.length, 1, "one sound context");
      assert.ok(early, "the first frame was logged");
      assert.deepEqual(await early, ["suspended"], "before the first touch the sound waits for it");
      // The program's end closes it.
      assert.deepEqual(got.states, ["suspended", "running", "closed"], "the first touch resumed the sound");
      assert.ok(got.buffers > 0, "the browser asked the program for sound");
      assert.ok(got.heard > 0, `the program's sound reached the browser (${got.buffers} buffers, all silent)`);
      assert.ok(!run.log.some((l) => /No sound/.test(l)), run.log.filter((l) => /No sound/.test(l)).join("\n"));
    } finally {
      await run.page.close();
    }
  } finally {
    await browser.close();
  }
});
