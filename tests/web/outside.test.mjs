// What leaves the page: a link opens a new tab only once a grown-up has answered the gate's sum,
// and a shared picture goes to the system's share sheet where the browser can share files, else
// it is downloaded; either way it is the square picture the app wrote, the page claims no folder
// it went to, and it keeps no copy once the sheet or the download has it.
//   EGG_WEB_PAGE=build-web/page node --test tests/web/outside.test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, newProfile, replay, serve } from "./browser.mjs";
import { decode } from "./png.mjs";
import { answer, gateSums, toSaveShare } from "./walks.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(process.env.EGG_WEB_PAGE || path.join(here, "../../build-web/page"));

let server;
before(async () => { server = await serve(pageDir); });
after(async () => { await server?.close(); });

// Every tab that opens in `browser` besides the app's page: { target, openedAfter } where
// openedAfter is the number of the page's log lines seen when it appeared. A new tab comes to the
// front, and a hidden page gets no animation frames: the app's page is brought back to finish.
function watchTabs(browser, log) {
  const opened = [];
  browser.on("targetcreated", (t) => {
    if (t.type() !== "page" || !opened.app || t === opened.app.target()) return;
    opened.push({ target: t, openedAfter: log.length });
    opened.app.bringToFront().catch(() => {});
  });
  return opened;
}

// A tab's address once it has one (a tab opened with noopener starts blank for a moment).
async function addressOf(target) {
  for (let i = 0; i < 100 && (target.url() === "" || target.url() === "about:blank"); ++i) await new Promise((r) => setTimeout(r, 50));
  return target.url();
}

describe("links leave the page only through the grown-up gate", () => {
  test("Rate opens nothing on a wrong answer or the back key, and the store page after the right one", { timeout: 300000 }, async () => {
    const seed = 2024;
    const sums = gateSums(seed, 3);
    const wrong = (Number(String(sums[0].answer)[0]) + 5) % 10;
    const journey = [
      "wait 1", "tap Canvas/MainMenu/ButtonOptions", "wait 1",
      "tap Canvas/Options/Card/ButtonRate", "wait 0.5", `tap Canvas/GrownUpGate/Card/Digit${wrong}`, "wait 1",
      "tap Canvas/Options/Card/ButtonRate", "wait 0.3", "key back", "wait 1",
      "tap Canvas/Options/Card/ButtonRate", "wait 0.3", answer(sums[2].answer), "wait 1", "quit", "",
    ].join("\n");
    const browser = await launch(newProfile());
    try {
      const log = [];
      const opened = watchTabs(browser, log);
      const run = await replay(browser, server.url, journey, {
        env: { EGG_GATE_SEED: String(seed) }, keepOpen: true, onLog: (line) => log.push(line),
        beforeLoad: (page) => { opened.app = page; },
      });
      assert.equal(run.code, 0, run.log.slice(-30).join("\n"));
      const at = (text) => log.findIndex((l) => l.includes(text));
      assert.ok(log.filter((l) => l.includes("GrownUpGate: asking")).length === 3, log.join("\n"));
      assert.ok(at("GrownUpGate: wrong answer") >= 0, log.join("\n"));
      const passed = at("GrownUpGate: passed");
      assert.ok(passed >= 0, log.join("\n"));
      // The tab appears after the gate was passed, never before: the wrong answer and the back key
      // (each a second of frames before the right answer) opened nothing.
      assert.equal(opened.length, 1, `tabs opened: ${opened.map((o) => o.target.url()).join(", ")}`);
      assert.ok(opened[0].openedAfter > passed, `a tab opened after log line ${opened[0].openedAfter}, the gate passed at ${passed}`);
      assert.match(await addressOf(opened[0].target), /^https:\/\/play\.example\.org\//);
      await run.page.close();
    } finally {
      await browser.close();
    }
  });
});

// The save-and-share screen, its Share button and the panel's send button.
const shareJourney = toSaveShare([
  "tap Canvas/SaveShareMenu/Tools/ButtonShare", "wait 2.5", "tap Canvas/SharePicture/Card/ButtonShareTo", "wait 2", "quit",
].join("\n"));

// The desktop's notice says the picture is in the Pictures folder; in the page the browser's own
// sheet or download bar is the only word on where it went.
function noPicturesNotice(log) {
  assert.ok(log.some((l) => l.includes("native: ShareToAll")), log.slice(-30).join("\n"));
  assert.ok(!log.some((l) => l.includes("native: notice")), log.filter((l) => l.includes("native: notice")).join("\n"));
}

// The picture the app wrote for sharing, read from the page.
const sharedPicture = async (page) => Buffer.from(await page.evaluate(() => Array.from(FS.readFile("/data/ShareScreenShoot.png"))));

describe("a shared picture leaves the page whole", { concurrency: 2 }, () => {
  test("without Web Share for files it is downloaded", { timeout: 300000 }, async () => {
    const browser = await launch(newProfile());
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "egg-web-downloads-"));
    try {
      const cdp = await browser.target().createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
      const done = [];
      cdp.on("Browser.downloadWillBegin", (e) => done.push({ name: e.suggestedFilename, guid: e.guid, state: "begun" }));
      cdp.on("Browser.downloadProgress", (e) => { const d = done.find((x) => x.guid === e.guid); if (d) d.state = e.state; });
      const run = await replay(browser, server.url, shareJourney, {
        keepOpen: true,
        beforeLoad: (page) => page.evaluateOnNewDocument(() => { Object.defineProperty(navigator, "canShare", { value: undefined }); }),
      });
      assert.equal(run.code, 0, run.log.slice(-30).join("\n"));
      for (let i = 0; i < 200 && !(done.length && done.every((d) => d.state === "completed")); ++i) await new Promise((r) => setTimeout(r, 50));
      assert.equal(done.length, 1, `downloads: ${JSON.stringify(done)}`);
      assert.equal(done[0].state, "completed");
      assert.match(done[0].name, /^EggStudio-\d{8}-\d{6}\.png$/);
      const file = path.join(downloads, done[0].name);
      const bytes = fs.readFileSync(fs.existsSync(file) ? file : path.join(downloads, done[0].guid));
      assert.ok(bytes.equals(await sharedPicture(run.page)), "the download is the picture the app wrote");
      const picture = decode(bytes);
      assert.equal(picture.width, picture.height);
      noPicturesNotice(run.log);
      await run.page.close();
    } finally {
      await browser.close();
      fs.rmSync(downloads, { recursive: true, force: true });
    }
  });

  test("three shares leave no picture held in the page", { timeout: 300000 }, async () => {
    const browser = await launch(newProfile());
    try {
      const cdp = await browser.target().createCDPSession();
      const downloads = [];
      await cdp.send("Browser.setDownloadBehavior", { behavior: "deny", eventsEnabled: true });
      cdp.on("Browser.downloadWillBegin", (e) => downloads.push(e.suggestedFilename));
      const send = "tap Canvas/SharePicture/Card/ButtonShareTo";
      const run = await replay(browser, server.url, toSaveShare([
        "tap Canvas/SaveShareMenu/Tools/ButtonShare", "wait 2.5", send, "wait 1.5", send, "wait 1.5", send, "wait 2", "quit",
      ].join("\n")), {
        keepOpen: true,
        beforeLoad: (page) => page.evaluateOnNewDocument(() => { Object.defineProperty(navigator, "canShare", { value: undefined }); }),
      });
      assert.equal(run.code, 0, run.log.slice(-30).join("\n"));
      const copies = run.log.filter((l) => l.includes("SaveToAllShared : ")).map((l) => l.slice(l.indexOf("SaveToAllShared : ") + 18).trim());
      assert.equal(copies.length, 3, run.log.slice(-30).join("\n"));
      assert.equal(downloads.length, 3, JSON.stringify(downloads));
      // The page's own copies (in its memory file system) and the browser's blobs are all let go.
      const state = await run.page.evaluate((paths) => ({ held: eggShare.held, left: paths.filter((p) => FS.analyzePath(p).exists) }), copies);
      assert.deepEqual(state, { held: 0, left: [] });
      assert.ok((await sharedPicture(run.page)).length > 0, "the picture the app wrote stays");
      await run.page.close();
    } finally {
      await browser.close();
    }
  });

  test("with Web Share for files it goes to the share sheet, and nothing is downloaded", { timeout: 300000 }, async () => {
    const browser = await launch(newProfile());
    try {
      const cdp = await browser.target().createCDPSession();
      const downloads = [];
      await cdp.send("Browser.setDownloadBehavior", { behavior: "deny", eventsEnabled: true });
      cdp.on("Browser.downloadWillBegin", (e) => downloads.push(e.suggestedFilename));
      // The share sheet is the system's: here a recorder of what the page hands to it.
      const run = await replay(browser, server.url, shareJourney, {
        keepOpen: true,
        beforeLoad: (page) => page.evaluateOnNewDocument(() => {
          window.eggSheet = [];
          Object.defineProperty(navigator, "canShare", { value: (data) => Array.isArray(data?.files) && data.files.length > 0 });
          Object.defineProperty(navigator, "share", {
            value: async (data) => {
              for (const f of data.files) window.eggSheet.push({ name: f.name, type: f.type, bytes: Array.from(new Uint8Array(await f.arrayBuffer())) });
            },
          });
        }),
      });
      assert.equal(run.code, 0, run.log.slice(-30).join("\n"));
      const sheet = await run.page.evaluate(() => window.eggSheet);
      assert.equal(sheet.length, 1, JSON.stringify(sheet.map((f) => f.name)));
      assert.equal(sheet[0].type, "image/png");
      assert.match(sheet[0].name, /^EggStudio-\d{8}-\d{6}\.png$/);
      assert.ok(Buffer.from(sheet[0].bytes).equals(await sharedPicture(run.page)), "the shared file is the picture the app wrote");
      assert.deepEqual(downloads, []);
      assert.equal(await run.page.evaluate(() => eggShare.held), 0, "the sheet has settled: the file is let go");
      noPicturesNotice(run.log);
      await run.page.close();
    } finally {
      await browser.close();
    }
  });
});
