// The web page's budgets, measured in headless Chromium from a local server (a script to run by
// hand, not a test): what the page downloads (gzip-compressed, as a server would send it), the
// time from navigation to the first frame the app has drawn with its menu, and the frame rate
// while idle in the menu and while painting at 540x960.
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
    // The first frame after main: the main menu is built and drawn, and takes input.
    await page.evaluateOnNewDocument(() => {
      const poll = () => {
        if (typeof Module !== "undefined" && Module.calledRun && Module._egg_frame_count() >= 1) {
          window.eggFirstFrame = performance.now();
        } else requestAnimationFrame(poll);
      };
      requestAnimationFrame(poll);
    });
    await page.goto(server.url, { waitUntil: "load" });
    await page.waitForFunction(() => window.eggFirstFrame !== undefined, { timeout: 60000 });
    starts.push(await page.evaluate(() => window.eggFirstFrame));
    if (run < 4) await page.close();
    else {
      const rate = async (seconds, during) => {
        const before = await page.evaluate(() => [Module._egg_frame_count(), performance.now()]);
        await during(seconds);
        const after = await page.evaluate(() => [Module._egg_frame_count(), performance.now()]);
        return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
      };
      const idle = await rate(3, (s) => new Promise((r) => setTimeout(r, s * 1000)));
      // Into the dye screen, then a finger painting circles on the egg for three seconds.
      const cdp = await page.createCDPSession();
      const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
      await touch("touchStart", 270, 650); await touch("touchEnd");
      await new Promise((r) => setTimeout(r, 3000));
      const painting = await rate(3, async (s) => {
        await touch("touchStart", 270, 330);
        const end = Date.now() + s * 1000;
        for (let a = 0; Date.now() < end; a += 0.2) await touch("touchMove", 270 + 80 * Math.cos(a), 330 + 80 * Math.sin(a));
        await touch("touchEnd");
      });
      console.log(`frames: ${idle.toFixed(1)} a second idle in the menu, ${painting.toFixed(1)} while painting (budget 60)`);
    }
  }
  starts.sort((a, b) => a - b);
  console.log(`first frame after navigation: median ${starts[2].toFixed(0)} ms, worst ${starts[4].toFixed(0)} ms (budget 1500 ms)`);
} finally {
  await browser.close();
  await server.close();
}
