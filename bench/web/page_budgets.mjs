// The web page's budgets, measured in headless Chromium from a local server (a script to run by
// hand, not a test): what the page downloads (gzip-compressed, as a server would send it), the
// time from navigation to the first frame the app has drawn with its menu, the frame rate while
// idle in the menu and while painting at 540x960, and the longest frames: in the menu's first
// seconds, and entering the dyeing screen, on a first visit (the browser's caches empty) and on
// the fifth, and when the dyeing screen's music is ready to sound after the press (the program's
// "Sound ... ready" line). EGG_WARM_UP in the environment is passed to the program (off, to compare).
//   node bench/web/page_budgets.mjs [build-web/page]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const { launch, newProfile, serve } = await import(path.join(root, "tests/web/browser.mjs"));
const pageDir = path.resolve(process.argv[2] || path.join(root, "build-web/page"));

let compressed = 0, raw = 0;
for (const f of fs.readdirSync(pageDir)) {
  const bytes = fs.readFileSync(path.join(pageDir, f));
  raw += bytes.length;
  compressed += zlib.gzipSync(bytes, { level: 9 }).length;
}
const mb = (n) => (n / 1048576).toFixed(2) + " MB";
console.log(`download: ${mb(compressed)} compressed (${mb(raw)} as stored), budget 6 MB`);

const server = await serve(pageDir);
const browser = await launch(newProfile());
try {
  const starts = [];
  for (let run = 0; run < 5; ++run) {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
    // The first frame after main: the main menu is built and drawn, and takes input. Timed as
    // the browser's loop returns from that frame (the picture is presented right after), not
    // at a later animation frame that work queued behind it may delay.
    // Every frame's start and end are kept: a frame is long when the next one starts late,
    // whether the program's own work or the browser's (compositing, waiting for its GPU
    // process) held it.
    await page.evaluateOnNewDocument((warmUp) => {
      window.eggFrames = [];
      // The page's time of each sound made ready (the program prints to console.log and .warn).
      window.eggSoundsReady = [];
      for (const level of ["log", "warn"]) {
        const print = console[level].bind(console);
        console[level] = (...args) => {
          const m = /Sound (\S+) ready/.exec(String(args[0]));
          if (m) window.eggSoundsReady.push([m[1], performance.now()]);
          print(...args);
        };
      }
      window.eggTest = {
        setUp(Module) {
          if (warmUp) Module.preRun.push(() => { ENV.EGG_WARM_UP = warmUp; });
          Module.preMainLoop = () => { window.eggFrames.push([performance.now(), 0]); };
          Module.postMainLoop = () => {
            const now = performance.now();
            if (window.eggFrames.length) window.eggFrames[window.eggFrames.length - 1][1] = now;
            if (window.eggFirstFrame === undefined && Module._egg_frame_count() >= 1) window.eggFirstFrame = now;
          };
        },
      };
    }, process.env.EGG_WARM_UP || "");
    const log = [];
    page.on("console", (m) => log.push(m.text()));
    await page.goto(server.url, { waitUntil: "load" });
    await page.waitForFunction(() => window.eggFirstFrame !== undefined, { timeout: 60000 });
    starts.push(await page.evaluate(() => window.eggFirstFrame));
    if (run > 0 && run < 4) await page.close();
    else {
      // Frames a second, and the main thread's busy time a frame (Chromium's own task and script
      // clocks): a frame rate held at the display's 60 shows its headroom only there.
      const cdp = await page.createCDPSession();
      await cdp.send("Performance.enable");
      const clocks = async () => {
        const { metrics } = await cdp.send("Performance.getMetrics");
        const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
        const [frames, now] = await page.evaluate(() => [Module._egg_frame_count(), performance.now()]);
        return { frames, now, task: m.TaskDuration * 1000, script: m.ScriptDuration * 1000 };
      };
      const rate = async (seconds, during) => {
        const a = await clocks();
        await during(seconds);
        const b = await clocks();
        const n = b.frames - a.frames;
        return `${((n * 1000) / (b.now - a.now)).toFixed(1)} a second (busy ${((b.task - a.task) / n).toFixed(1)} ms a frame, ` +
          `script ${((b.script - a.script) / n).toFixed(1)} ms)`;
      };
      const pause = (ms) => new Promise((r) => setTimeout(r, ms));
      const idle = await rate(3, (s) => pause(s * 1000));
      // Play, the dye screen's Next, the first brush colour and "no pattern": free painting. Then
      // a finger paints circles on the egg for three seconds.
      const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
      const tap = async (x, y, ms) => { await touch("touchStart", x, y); await touch("touchEnd"); await pause(ms); };
      const pressed = await page.evaluate(() => performance.now());
      await tap(270, 500, 3000);
      // The longest frames from the first frame to the press, and from the press on: when the
      // next frame starts, and how much of that was the program's own script.
      const longest = await page.evaluate((pressed) => {
        const f = window.eggFrames.filter(([, end]) => end > 0);
        const worst = (from, to, n) => {
          const gaps = [];
          for (let i = 1; i < f.length; ++i)
            if (f[i - 1][0] >= from && f[i - 1][0] < to) gaps.push({ gap: f[i][0] - f[i - 1][0], own: f[i - 1][1] - f[i - 1][0] });
          return gaps.sort((a, b) => b.gap - a.gap).slice(0, n);
        };
        return { menu: worst(window.eggFirstFrame, pressed, 1), enter: worst(pressed, Infinity, 3) };
      }, pressed);
      const ms = (list) => list.map((w) => `${w.gap.toFixed(0)} ms (own script ${w.own.toFixed(0)})`).join(", ");
      const music = await page.evaluate((pressed) => window.eggSoundsReady.find(([name, at]) => name === "MusicDecorate" && at > pressed), pressed);
      const heard = music ? `the music ready ${(music[1] - pressed).toFixed(0)} ms after the press` : "the music not ready within 3 s of the press";
      const visit = run === 0 ? "first visit" : "fifth visit";
      const ahead = log.filter((l) => /[Ss]hading (drawn|state) ahead/.test(l)).map((l) => l.replace(/^.*?\] /, ""));
      console.log(`${visit}: longest frame in the menu after its first: ${ms(longest.menu)}; entering the dyeing screen, the three longest: ${ms(longest.enter)}; ${heard}` +
        (ahead.length ? `\n  ${ahead.join("\n  ")}` : ""));
      if (run === 0) {
        console.log(`${visit}: frames idle in the menu: ${idle}`);
        await page.close();
        continue;
      }
      await tap(485, 52, 2000);
      await tap(155, 613, 300);
      await tap(155, 718, 500);
      const before = await page.screenshot({ encoding: "base64", clip: { x: 140, y: 140, width: 260, height: 350 } });
      const painting = await rate(3, async (s) => {
        await touch("touchStart", 270, 315);
        const end = Date.now() + s * 1000;
        for (let a = 0; Date.now() < end; a += 0.2) await touch("touchMove", 270 + 80 * Math.cos(a), 315 + 80 * Math.sin(a));
        await touch("touchEnd");
      });
      const after = await page.screenshot({ encoding: "base64", clip: { x: 140, y: 140, width: 260, height: 350 } });
      if (before === after) throw new Error("the painting phase left the egg unchanged: the taps missed the painting screen");
      console.log(`frames idle in the menu: ${idle}`);
      console.log(`frames while painting: ${painting} (budget 60 a second)`);
    }
  }
  starts.sort((a, b) => a - b);
  console.log(`first frame after navigation: median ${starts[2].toFixed(0)} ms, worst ${starts[4].toFixed(0)} ms (budget 1500 ms)`);
} finally {
  await browser.close();
  await server.close();
}
