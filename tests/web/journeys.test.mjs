// The web page in headless Chromium: the desktop journeys replayed with real touch and key events,
// each texture dump byte-identical to the desktop program's and each screenshot close to it; the
// options kept across a browser restart; a saved design kept when the tab closes at the alert;
// a full store answered with "not saved"; the page starting offline from its service worker; the
// canvas opaque over the page.
//   EGG_WEB_PAGE=build-web/page EGG_DESKTOP_APP=build-test/app/eggstudio node --test tests/web/
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, newProfile, readStore, replay, replayDesktop, serve } from "./browser.mjs";
import { decode, meanDifference } from "./png.mjs";
import { toSave } from "./walks.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const pageDir = path.resolve(process.env.EGG_WEB_PAGE || path.join(root, "build-web/page"));
const app = path.resolve(process.env.EGG_DESKTOP_APP || path.join(root, "build-test/app/eggstudio"));
const journeyText = (name) => fs.readFileSync(path.join(root, "tests/journeys", name + ".journey"), "utf8");

// Screens drawn by a different GL (SwiftShader against Mesa) and font rasteriser settle within
// this mean difference per channel (of 255); a missing text or a wrong screen is far above it.
const kScreenTolerance = 3;

let server;
before(async () => { server = await serve(pageDir); });
after(async () => { await server?.close(); });

// Both builds on the same journey: the same dumps, close screenshots, a clean end.
async function compareWithDesktop(name, profile) {
  const journey = journeyText(name);
  const browser = await launch(profile || newProfile());
  try {
    const [web, desk] = await Promise.all([replay(browser, server.url, journey), replayDesktop(app, journey)]);
    assert.equal(desk.code, 0, `desktop run of ${name} failed:\n${desk.log.slice(-20).join("\n")}`);
    assert.equal(web.code, 0, `page run of ${name} failed:\n${web.log.slice(-30).join("\n")}`);
    assert.deepEqual(Object.keys(web.files).sort(), Object.keys(desk.files).sort());
    // Screenshots are of the whole window; everything else the journey wrote is a texture dump.
    const shots = new Set([...journey.matchAll(/^\s*screenshot\s+(\S+)/gm)].map((m) => path.basename(m[1])));
    const shot = (file) => shots.has(file);
    // The dumps first: a wrong texture explains a wrong screen.
    const files = Object.entries(desk.files).sort(([a], [b]) => shot(a) - shot(b));
    if (process.env.EGG_WEB_KEEP) for (const [f, b] of Object.entries(web.files)) fs.writeFileSync(path.join(process.env.EGG_WEB_KEEP, f), b);
    for (const [file, bytes] of files) {
      if (shot(file)) {
        const d = meanDifference(web.files[file], bytes);
        if (process.env.EGG_WEB_KEEP) console.log(`${name}: ${file} ${d.toFixed(2)}`);
        assert.ok(d <= kScreenTolerance, `${name}: ${file} differs from the desktop by ${d.toFixed(2)} on average`);
      } else {
        assert.ok(web.files[file].equals(bytes), `${name}: the dump ${file} differs from the desktop's`);
      }
    }
    assert.ok(!web.log.some((l) => l.startsWith("page error")), web.log.filter((l) => l.startsWith("page error")).join("\n"));
    // The page's idle menu draws all the shading ahead, into a framebuffer of its own: one line
    // says it was done (none that it stopped early), none that it fell back to the canvas.
    const ahead = web.log.filter((l) => /[Ss]hading (drawn|state) ahead/.test(l));
    assert.ok(ahead.length === 1 && /Shading drawn ahead/.test(ahead[0]), `the page's warm-up said ${JSON.stringify(ahead)}`);
    const fallback = web.log.filter((l) => /No framebuffer of its own/.test(l));
    assert.deepEqual(fallback, [], "the page drew the shading ahead into its canvas");
    return web;
  } finally {
    await browser.close();
  }
}

describe("journeys in the page match the desktop", { concurrency: 2 }, () => {
  for (const name of ["decorate", "gallery", "languages", "back_key"]) {
    test(name, { timeout: 300000 }, async () => { await compareWithDesktop(name); });
  }
});

describe("the page keeps the child's work", { concurrency: 2 }, () => {
  test("restart with the same storage finds the options as they were left", { timeout: 300000 }, async () => {
    const profile = newProfile();
    const first = journeyText("restart_first"), second = journeyText("restart_second");
    let browser = await launch(profile);
    const left = await replay(browser, server.url, first);
    await browser.close();
    browser = await launch(profile);
    const found = await replay(browser, server.url, second);
    await browser.close();
    assert.equal(left.code, 0, left.log.slice(-20).join("\n"));
    assert.equal(found.code, 0, found.log.slice(-20).join("\n"));
    const data = fs.mkdtempSync(path.join(fs.realpathSync(process.env.TMPDIR || "/tmp"), "egg-web-restart-"));
    try {
      await replayDesktop(app, first, { dataDir: data });
      const desk = await replayDesktop(app, second, { dataDir: data });
      const d = meanDifference(found.files["options_found.png"], desk.files["options_found.png"]);
      assert.ok(d <= kScreenTolerance, `the options after the restart differ from the desktop's by ${d.toFixed(2)}`);
    } finally {
      fs.rmSync(data, { recursive: true, force: true });
    }
  });

  test("closing the browser at the saved alert loses nothing", { timeout: 300000 }, async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    let killed;
    const gone = new Promise((r) => { killed = r; });
    // The moment the alert is up, the browser is killed outright: no unload, no last copy.
    const run = replay(browser, server.url, toSave("wait 30"), {
      onLog: (line) => { if (line.includes("SaveDesign: saved")) { browser.process().kill("SIGKILL"); killed(); } },
    }).catch(() => {});
    await Promise.race([gone, run]);
    await gone;
    const { index, files } = await readStore(server.url, profile);
    const n = /indexName="(\d+)"/g;
    const numbers = [...index.matchAll(n)].map((m) => Number(m[1]));
    const newest = Math.max(...numbers);
    assert.ok(numbers.length >= 3, "the saved design is not in the stored index:\n" + index);
    for (const f of [`EggSave${newest}.xml`]) assert.ok(files.includes(f), `${f} is missing from the store: ${files}`);
  });

  test("a full store says not saved", { timeout: 300000 }, async () => {
    const browser = await launch(newProfile());
    try {
      const origin = new URL(server.url).origin;
      const run = await replay(browser, server.url, toSave("wait 25\nquit"), {
        beforeLoad: (page, cdp) => cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 }),
        settle: false,  // a store that cannot be written may not answer at all
      });
      assert.ok(run.log.some((l) => l.includes("SaveDesign: not saved")), run.log.slice(-30).join("\n"));
      assert.ok(!run.log.some((l) => l.includes("SaveDesign: saved")));
      // Why, in the log: full, or silent as a full store may be; never a store left unread.
      assert.ok(run.log.some((l) => /store is full|store did not answer/.test(l)), run.log.slice(-30).join("\n"));
      assert.ok(!run.log.some((l) => l.includes("could not be read")));
    } finally {
      await browser.close();
    }
  });
});

describe("the page works offline after its first visit", () => {
  test("a second start with the server gone", { timeout: 300000 }, async () => {
    const own = await serve(pageDir);
    const browser = await launch(newProfile());
    try {
      const page = await browser.newPage();
      await page.goto(own.url, { waitUntil: "load" });
      await page.waitForFunction(() => navigator.serviceWorker.controller || navigator.serviceWorker.ready, { timeout: 60000 });
      await page.evaluate(async () => { await navigator.serviceWorker.ready; });
      await page.waitForFunction(async () => (await caches.keys()).length > 0, { timeout: 60000 });
      await page.close();
      await own.close();
      const again = await browser.newPage();
      await again.goto(own.url, { waitUntil: "load" });
      await again.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun && Module._egg_frame_count() > 30,
        { timeout: 60000 });
    } finally {
      await browser.close();
      await own.close();
    }
  });
});

// A finger's press, move and lift reach the app in the very next animation frame, as a window's
// events reach the desktop's next frame: nothing in the page's event path holds them a frame.
test("a touch reaches the very next frame", { timeout: 120000 }, async () => {
  const browser = await launch(newProfile());
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
    await page.evaluateOnNewDocument(() => {
      window.eggSeen = { frames: [], events: [] };
      window.eggTest = {
        setUp(Module) {
          // Each frame's pointer as the app's logic saw it, and each event with the frames run
          // before the browser delivered it.
          Module.postMainLoop = () => {
            window.eggSeen.frames.push([Module._egg_frame_count(), Module._egg_pointer_held(), Module._egg_pointer_x()]);
          };
          for (const type of ["touchstart", "touchmove", "touchend"])
            window.addEventListener(type, () => window.eggSeen.events.push([type, Module._egg_frame_count()]), true);
        },
      };
    });
    await page.goto(server.url, { waitUntil: "load" });
    await page.waitForFunction(() => window.eggSeen.frames.length > 30, { timeout: 60000 });
    const cdp = await page.createCDPSession();
    const steps = [
      { type: "touchStart", x: 20, y: 940, reached: ([, held]) => held === 1 },
      { type: "touchMove", x: 60, y: 930, reached: ([, held, x]) => held === 1 && Math.abs(x - 60) < 0.5 },
      { type: "touchEnd", x: 60, y: 930, reached: ([, held]) => held === 0 },
    ];
    for (const s of steps) {
      await page.evaluate(() => { window.eggSeen.events = []; window.eggSeen.frames = []; });
      await cdp.send("Input.dispatchTouchEvent", { type: s.type, touchPoints: s.type === "touchEnd" ? [] : [{ x: s.x, y: s.y, id: 1 }] });
      await new Promise((r) => setTimeout(r, 400));
      const seen = await page.evaluate(() => window.eggSeen);
      assert.equal(seen.events.length, 1, `${s.type}: delivered ${seen.events.length} times`);
      const before = seen.events[0][1];
      const first = seen.frames.find(s.reached);
      assert.ok(first, `${s.type}: the app never saw it (${JSON.stringify(seen.frames.slice(0, 5))})`);
      assert.equal(first[0], before + 1, `${s.type}: delivered after frame ${before}, seen in frame ${first[0]}`);
    }
  } finally {
    await browser.close();
  }
});

describe("the page's canvas", () => {
  test("is opaque: no page colour shows through, even where a frame leaves alpha below 1", { timeout: 300000 }, async () => {
    const browser = await launch(newProfile());
    try {
      let page;
      const run = replay(browser, server.url, "wait 1\nwait 600\nquit\n", { keepOpen: true, beforeLoad: (p) => { page = p; } });
      while (!page) await new Promise((r) => setTimeout(r, 50));
      await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun && Module._egg_frame_count() > 30,
        { timeout: 120000 });
      // The program stopped, the canvas cleared to transparent black, as a frame that drew
      // nothing opaque there would leave it; then the browser's own picture of the page.
      const alpha = await page.evaluate(() => {
        Module.pauseMainLoop();
        const gl = Module.canvas.getContext("webgl2");
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        gl.disable(gl.SCISSOR_TEST);
        gl.colorMask(true, true, true, true);
        gl.clearColor(0, 0, 0, 0);
        gl.clear(gl.COLOR_BUFFER_BIT);
        return gl.getContextAttributes().alpha;
      });
      const shot = decode(await page.screenshot({ type: "png" }));
      let pink = 0;
      for (let i = 0; i < shot.width * shot.height; ++i) {
        const at = i * shot.channels;
        const [r, g, b] = [shot.pixels[at], shot.pixels[at + 1], shot.pixels[at + 2]];
        if (r > 200 && g > 150 && b > 170) ++pink;  // the page's #f6c2d4
      }
      assert.equal(pink, 0, `${pink} pixels of the page's colour show through the canvas`);
      assert.equal(alpha, false);
      await page.close();
      assert.equal((await run).code, null);
    } finally {
      await browser.close();
    }
  });
});
