// The main thread's long tasks on entering the dyeing screen, from Chromium's trace (a script to
// run by hand, not a test): each task over 30 ms from the press on, with what ran in it (the
// animation frame that is the program's frame, timers such as the work after a frame, the
// browser's painting and compositing), and the frames' gaps beside. Three visits.
//   node bench/web/entry_tasks.mjs [build-web/page]
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const { launch, newProfile, serve } = await import(path.join(root, "tests/web/browser.mjs"));
const pageDir = path.resolve(process.argv[2] || path.join(root, "build-web/page"));
const longMs = 30;

const server = await serve(pageDir);
const browser = await launch(newProfile());
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
try {
  for (let visit = 0; visit < 3; ++visit) {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
    await page.evaluateOnNewDocument(() => {
      window.eggTest = {
        setUp(Module) {
          Module.postMainLoop = () => {
            if (window.eggFirstFrame === undefined && Module._egg_frame_count() >= 1) window.eggFirstFrame = performance.now();
          };
        },
      };
    });
    await page.goto(server.url, { waitUntil: "load" });
    await page.waitForFunction(() => window.eggFirstFrame !== undefined, { timeout: 60000 });
    await pause(3000);
    const cdp = await page.createCDPSession();
    await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline", "toplevel", "v8.execute"] });
    // Play, as page_budgets taps it.
    const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
    await touch("touchStart", 270, 500);
    await touch("touchEnd");
    await pause(3000);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
    const events = trace.traceEvents.filter((e) => e.ph === "X" && e.dur !== undefined);
    // The renderer's main thread: where the program's frames run.
    const frames = events.filter((e) => e.name === "FireAnimationFrame");
    const main = frames.length ? frames[0].tid : null;
    const onMain = events.filter((e) => e.tid === main);
    const tasks = onMain.filter((e) => e.name === "RunTask" && e.dur > longMs * 1000).sort((a, b) => a.ts - b.ts);
    const t0 = tasks.length ? tasks[0].ts : 0;
    console.log(`visit ${visit + 1}: ${tasks.length} tasks over ${longMs} ms on the main thread`);
    for (const t of tasks) {
      const inside = onMain.filter((e) => e !== t && e.ts >= t.ts && e.ts + e.dur <= t.ts + t.dur && e.dur > 2000 &&
        ["FireAnimationFrame", "TimerFire", "FunctionCall", "Paint", "UpdateLayoutTree", "Layout", "CompositeLayers",
          "Commit", "v8.compile", "EventDispatch", "GPUTask", "ParseHTML", "v8.callFunction"].includes(e.name));
      const what = inside.map((e) => `${e.name} ${(e.dur / 1000).toFixed(0)}`).join(", ");
      console.log(`  at +${((t.ts - t0) / 1000).toFixed(0)} ms: ${(t.dur / 1000).toFixed(0)} ms (${what || "nothing named over 2 ms"})`);
    }
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
