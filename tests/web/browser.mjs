// The browser side of the web tests: a local server for the built page, the system's Chromium
// started headless with a profile of its own, and a page that replays a journey with real touch
// and key events sent through the DevTools protocol.
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".json": "application/json",
};

// Serves dir on 127.0.0.1 (a free port); resolves to { url, close, requests }.
export function serve(dir) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    requests.push(name);
    const file = path.join(dir, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }),
  })));
}

// A profile folder for one browser "device"; the same folder again is the same device restarted.
// Each holds some 25 MB once a page has run in it: all go when the test program ends, however
// its tests ended (a failed test never reaches its own clean-up).
const profiles = new Set();
process.on("exit", () => {
  for (const dir of profiles) fs.rmSync(dir, { recursive: true, force: true, maxRetries: 3 });
});
export function newProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "egg-web-profile-"));
  profiles.add(dir);
  return dir;
}

export async function launch(profile) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    // Nothing leaves the machine: a link the app opens resolves to no host (its tab stays, with
    // the address it was given).
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    // WebGL 2 without a GPU: Chromium's software renderer, asked for by name.
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader"];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.EGG_CHROMIUM || "/usr/bin/chromium",
    ignoreDefaultArgs: true, args, pipe: true, protocolTimeout: 180000,
  });
}

const W = 540, H = 960;

// Replays `journey` (its @OUT@ as /out) in a new page of `browser` at `url`. Resolves when the app
// ends: { code, files: { name: Buffer } for the PNGs under /out, log: [lines], page }.
// keepOpen leaves the page open (the caller closes it); beforeLoad(page, cdp) runs before the
// page is opened; onLog(line, page) sees every console line; env sets the program's environment. Once the app has ended, the store's
// last copy is awaited (the app's end is not the page's) unless settle is false. A page closed
// before its app ended resolves with code null and no files.
export async function replay(browser, url, journey, { keepOpen = false, timeoutMs = 240000, beforeLoad, onLog, settle = true, env = {} } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
  const cdp = await page.createCDPSession();
  const log = [];
  page.on("console", (m) => { log.push(m.text()); if (onLog) onLog(m.text(), page); });
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  let exited;
  const exit = new Promise((r) => { exited = r; });
  let chain = Promise.resolve();
  await page.exposeFunction("eggDriverInput", (kind, x, y) => {
    // One request at a time: the journey holds until this one is delivered.
    chain = chain.then(() => deliver(cdp, kind, x, y)).then(() => page.evaluate(() => Module._egg_journey_delivered()))
      .catch((e) => log.push("driver: " + e.message));
  });
  await page.exposeFunction("eggDriverExit", (code) => exited(code));
  page.once("close", () => exited(null));
  await page.evaluateOnNewDocument((script, env) => {
    window.eggTest = {
      setUp(Module) {
        Module.arguments.push("--script", "/journey.txt");
        Module.preRun.push(() => { FS.writeFile("/journey.txt", script); FS.mkdir("/out"); Object.assign(ENV, env); });
        Module.onRuntimeInitialized = () => Module._egg_journey_external();
        Module.onJourneyInput = (k, x, y) => { window.eggDriverInput(k, x, y); };
        Module.onAppExit = (code) => { window.eggDriverExit(code); };
      },
    };
  }, journey.replaceAll("@OUT@", "/out"), env);
  if (beforeLoad) await beforeLoad(page, cdp);
  await page.goto(url, { waitUntil: "load" });
  let timer;
  const code = await Promise.race([exit, new Promise((_, no) => { timer = setTimeout(() => no(new Error("the journey did not end in time\n" + log.slice(-30).join("\n"))), timeoutMs); })]);
  clearTimeout(timer);
  if (code === null) return { code, files: {}, log, page };
  if (settle) await page.waitForFunction(() => !eggStorage.busy(), { timeout: 30000 });
  const listed = await page.evaluate(() => FS.readdir("/out").filter((f) => f.endsWith(".png"))
    .map((f) => [f, btoa(Array.from(FS.readFile("/out/" + f), (b) => String.fromCharCode(b)).join(""))]));
  const files = Object.fromEntries(listed.map(([f, b]) => [f, Buffer.from(b, "base64")]));
  if (!keepOpen) await page.close();
  return { code, files, log, page };
}

// The journey's request kinds, as JourneyRunner::ExternalInput::Kind numbers them.
async function deliver(cdp, kind, fx, fy) {
  const x = Math.round(fx * W), y = Math.round(fy * H);
  const point = [{ x, y, id: 1, radiusX: 1, radiusY: 1, force: 1 }];
  switch (kind) {
    case 0: return cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
    case 1: return cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point });
    case 2: return cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    case 3:
    case 4:
      return cdp.send("Input.dispatchKeyEvent", {
        type: kind === 3 ? "keyDown" : "keyUp", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27, nativeVirtualKeyCode: 27,
      });
    default: throw new Error("unknown input request " + kind);
  }
}

// Runs the desktop program on the same journey in its window (SDL's offscreen driver, so the
// screenshots are drawn); resolves to { code, files, log } like replay.
export function replayDesktop(app, journey, { dataDir } = {}) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "egg-web-desktop-"));
  const out = path.join(root, "out");
  const data = dataDir || path.join(root, "data");
  fs.mkdirSync(out, { recursive: true });
  fs.mkdirSync(path.join(root, "home"), { recursive: true });
  const script = path.join(root, "journey.txt");
  // In its window the program stays open after the journey: it ends with it here, as in the page.
  fs.writeFileSync(script, journey.replaceAll("@OUT@", out) + "\nquit\n");
  const logFile = path.join(root, "log.txt");
  const env = { ...process.env, HOME: path.join(root, "home"), XDG_DATA_HOME: path.join(root, "home/.local/share"),
    SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" };
  return new Promise((resolve, reject) => {
    const p = spawn(app, ["--data-dir", data, "--script", script, "--log", logFile], { env, stdio: "ignore" });
    p.on("error", reject);
    p.on("exit", (code) => {
      const files = Object.fromEntries(fs.readdirSync(out).filter((f) => f.endsWith(".png"))
        .map((f) => [f, fs.readFileSync(path.join(out, f))]));
      const log = fs.existsSync(logFile) ? fs.readFileSync(logFile, "utf8").split("\n") : [];
      fs.rmSync(root, { recursive: true, force: true });
      resolve({ code, files, log });
    });
  });
}

// What the store of `profile` holds, as a fresh start of the app at `url` reads it: its index,
// its files and the start's log.
export async function readStore(url, profile) {
  const browser = await launch(profile);
  try {
    const run = await replay(browser, url, "wait 0.5\nquit\n", { keepOpen: true });
    const index = await run.page.evaluate(() => {
      try { return FS.readFile("/data/Save/XML/SavedItems.xml", { encoding: "utf8" }); } catch { return ""; }
    });
    const files = await run.page.evaluate(() => FS.readdir("/data/Save/XML"));
    return { index, files, log: run.log };
  } finally {
    await browser.close();
  }
}
