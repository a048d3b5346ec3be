// Two starts of the page on one browser profile: a second tab waits, saying so, while the first
// owns the store, and finds the first one's designs when it starts, or takes the store over with
// "Play here" (which asks first while the first tab's egg is not saved, and says so when that tab
// does not answer); a store that cannot be read is left as it was, and the log says so; a damaged
// index is answered as the desktop answers it.
//   EGG_WEB_PAGE=build-web/page node --test tests/web/store.test.mjs
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, newProfile, readStore, replay, serve } from "./browser.mjs";
import { toSave } from "./walks.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(process.env.EGG_WEB_PAGE || path.join(here, "../../build-web/page"));

let server;
before(async () => { server = await serve(pageDir); });
after(async () => { await server?.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The design numbers in an index text.
const numbers = (index) => [...index.matchAll(/indexName="(\d+)"/g)].map((m) => Number(m[1])).sort((a, b) => a - b);

// The sound switch in the options: a preference written, so the whole store is copied again.
const toggleSound = ["tap Canvas/MainMenu/ButtonOptions", "wait 0.6", "tap Canvas/Options/Card/SoundButton", "wait 1"].join("\n");

describe("one profile, two starts", { concurrency: 2 }, () => {
  test("a second tab opened half a second after the first waits for it and keeps its design", { timeout: 300000 }, async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      let firstPage, second, started;
      const running = new Promise((r) => { started = r; });
      const first = replay(browser, server.url, toSave("wait 3\nquit"), {
        keepOpen: true, beforeLoad: (page) => { firstPage = page; },
        onLog: (line) => { if (line.includes("eggstudio starting")) started(); },
      });
      // Half a second into the first tab's start (whichever tab asks first owns the store, and a
      // loaded machine may take longer than that to load the first page's program).
      await Promise.race([running, first]);
      await sleep(500);
      // The second tab writes after the first has saved: a tab copying its own whole folder over
      // the store would take the first one's design away.
      const late = replay(browser, server.url, `wait 1\n${toggleSound}\nquit\n`, {
        keepOpen: true, beforeLoad: (page) => { second = page; },
      });
      // A new tab comes to the front, and a hidden page gets no animation frames: the first tab
      // is brought back to go on as a child would with it.
      while (!second || second.url() === "about:blank") await sleep(50);
      await firstPage.bringToFront();
      const a = await first;
      assert.equal(a.code, 0, a.log.slice(-30).join("\n"));
      assert.ok(a.log.some((l) => l.includes("SaveDesign: saved")), a.log.slice(-30).join("\n"));
      // Meanwhile the second tab has not started, and tells why.
      assert.equal(await second.evaluate(() => typeof Module !== "undefined" && !!Module.calledRun), false);
      const notice = await second.evaluate(() => {
        const e = document.getElementById("egg-elsewhere");
        return e && !e.hidden ? e.textContent : "";
      });
      assert.match(notice, /another tab/);
      await a.page.close();
      const b = await late;
      assert.equal(b.code, 0, b.log.slice(-30).join("\n"));
      assert.ok(!b.log.some((l) => l.includes("cannot read")), b.log.filter((l) => l.includes("cannot read")).join("\n"));
      assert.equal(await b.page.evaluate(() => document.getElementById("egg-elsewhere")?.hidden ?? true), true);
      await b.page.close();
    } finally {
      await browser.close();
    }
    const { index, files } = await readStore(server.url, profile);
    assert.deepEqual(numbers(index), [0, 1, 2], index);
    assert.ok(files.includes("EggSave2.xml"), `EggSave2.xml is missing from the store: ${files}`);
  });

  test("a reload half a second into the first start finds the bundled designs", { timeout: 300000 }, async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      const page = await browser.newPage();
      const log = [];
      page.on("console", (m) => log.push(m.text()));
      // Leaving while a copy runs asks first; the quick restart says yes.
      page.on("dialog", (d) => d.accept().catch(() => {}));
      await page.goto(server.url, { waitUntil: "load" });
      await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, { timeout: 60000 });
      await sleep(500);
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun && Module._egg_frame_count() > 30,
        { timeout: 60000 });
      await page.waitForFunction(() => !eggStorage.busy(), { timeout: 30000 });
      assert.ok(!log.some((l) => l.includes("cannot read")), log.filter((l) => l.includes("cannot read")).join("\n"));
      await page.close();
    } finally {
      await browser.close();
    }
    const { index, log } = await readStore(server.url, profile);
    assert.deepEqual(numbers(index), [0, 1], index + "\n" + log.slice(-20).join("\n"));
  });

  test("Play here in a second tab takes the store over: the first tab's design and last change come along", { timeout: 300000 }, async () => {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      let firstPage, second, started;
      const running = new Promise((r) => { started = r; });
      // The first tab saves a design, goes home, switches the sound off (a file written just
      // before the takeover) and plays on; its journey never ends: the takeover stops it.
      const first = replay(browser, server.url, toSave(`wait 2.5\ntap Canvas/PopUpInfo/ButtonClose\nwait 1\ntap Canvas/SaveShareMenu/TopBar/ButtonHome\nwait 2.5\n${toggleSound}\nwait 600\nquit`), {
        keepOpen: true, settle: false, beforeLoad: (page) => { firstPage = page; },
        onLog: (line) => { if (line.includes("eggstudio starting")) started(); },
      });
      await Promise.race([running, first]);
      const late = replay(browser, server.url, "wait 1\nquit\n", {
        keepOpen: true, beforeLoad: (page) => { second = page; },
      });
      while (!second || second.url() === "about:blank") await sleep(50);
      await firstPage.bringToFront();
      // The sound is off in the first tab's folder: the click comes right after that write.
      await firstPage.waitForFunction(() => {
        try { return /key="SoundOn">0</.test(FS.readFile("/data/preferences.xml", { encoding: "utf8" })); } catch { return false; }
      }, { timeout: 180000, polling: 20 });
      await second.bringToFront();
      await second.waitForSelector("#egg-elsewhere:not([hidden]) button:not([hidden])", { timeout: 30000 });
      assert.equal(await second.evaluate(() => typeof Module !== "undefined" && !!Module.calledRun), false);
      await second.click("#egg-elsewhere button");
      const b = await late;
      assert.equal(b.code, 0, b.log.slice(-30).join("\n"));
      assert.ok(b.log.some((l) => l.includes("the other tab has let go")), b.log.slice(-30).join("\n"));
      const got = await second.evaluate(() => ({
        index: FS.readFile("/data/Save/XML/SavedItems.xml", { encoding: "utf8" }),
        prefs: FS.readFile("/data/preferences.xml", { encoding: "utf8" }),
        files: FS.readdir("/data/Save/XML"),
      }));
      assert.deepEqual(numbers(got.index), [0, 1, 2], got.index);
      assert.ok(got.files.includes("EggSave2.xml"), `EggSave2.xml is missing: ${got.files}`);
      assert.match(got.prefs, /key="SoundOn">0</);

      // The first tab has stopped, says so, and offers to play there again; it writes no more.
      await firstPage.bringToFront();
      const taken = await firstPage.evaluate(() => {
        const e = document.getElementById("egg-elsewhere");
        return { shown: !e.hidden, words: e.textContent, button: !e.querySelector("button").hidden,
          canvas: document.getElementById("canvas").hidden, frames: Module._egg_frame_count() };
      });
      assert.ok(taken.shown && taken.button && taken.canvas, JSON.stringify(taken));
      assert.match(taken.words, /now open in another tab/);
      await sleep(500);
      assert.equal(await firstPage.evaluate(() => Module._egg_frame_count()), taken.frames, "the first tab's program goes on");
      const refused = await firstPage.evaluate(() => new Promise((r) => eggStorage.write((err) => r(err ? String(err.message) : ""))));
      assert.match(refused, /another tab/);
      await b.page.close();
      await firstPage.close();
      assert.equal((await first).code, null);
    } finally {
      await browser.close();
    }
    const { index, files } = await readStore(server.url, profile);
    assert.deepEqual(numbers(index), [0, 1, 2], index);
    assert.ok(files.includes("EggSave2.xml"), `EggSave2.xml is missing from the store: ${files}`);
  });
});

describe("Play here asks before anything is lost", { concurrency: 2 }, () => {
  // Opens a first tab that plays `journey` (it never ends by itself), then a second one that
  // waits for it; resolves to both pages, the first one's replay and the second one's.
  const twoTabs = async (browser, journey) => {
    let firstPage, second, started;
    const running = new Promise((r) => { started = r; });
    const first = replay(browser, server.url, journey, {
      keepOpen: true, settle: false, beforeLoad: (page) => { firstPage = page; },
      onLog: (line) => { if (line.includes("eggstudio starting")) started(); },
    });
    await Promise.race([running, first]);
    const late = replay(browser, server.url, "wait 1\nquit\n", { keepOpen: true, beforeLoad: (page) => { second = page; } });
    while (!second || second.url() === "about:blank") await sleep(50);
    return { firstPage, first, second, late };
  };
  const notice = (page) => page.evaluate(() => {
    const e = document.getElementById("egg-elsewhere");
    const b = e.querySelector("button");
    return { shown: !e.hidden, words: e.querySelector(".egg-words").textContent, button: !b.hidden && !b.disabled };
  });
  const started = (page) => page.evaluate(() => typeof Module !== "undefined" && !!Module.calledRun);

  test("an egg not saved in the first tab is kept until the second tab's player says to go on", { timeout: 300000 }, async () => {
    const browser = await launch(newProfile());
    try {
      // Dyed and painted, never saved; the journey waits on the pattern screen.
      const painting = ["wait 1", "tap Canvas/MainMenu/ButtonPlay", "wait 2.5", "tap Canvas/KuvanjeMenu/ScrolHolderAllColor/Mask/Scroll 3",
        "wait 3.5", "tap Canvas/KuvanjeMenu/TopBar/ButtonNext", "wait 1.5", "drag 330 660 750 660 8", "wait 600", "quit", ""].join("\n");
      const { firstPage, first, second, late } = await twoTabs(browser, painting);
      await firstPage.bringToFront();
      await firstPage.waitForFunction(() => Module._egg_has_unsaved_work() === 1, { timeout: 180000, polling: 50 });
      await second.bringToFront();
      await second.waitForSelector("#egg-elsewhere:not([hidden]) button:not([hidden])", { timeout: 30000 });
      await second.click("#egg-elsewhere button");
      await second.waitForFunction(() => eggOneTab.state === "unsaved", { timeout: 30000, polling: 50 });
      const asked = await notice(second);
      assert.ok(asked.shown && asked.button, JSON.stringify(asked));
      assert.match(asked.words, /not saved yet/);
      // The first tab plays on with its egg, and the second has not started.
      await firstPage.bringToFront();
      const frames = await firstPage.evaluate(() => Module._egg_frame_count());
      await sleep(1500);
      assert.ok(await firstPage.evaluate(() => Module._egg_frame_count()) > frames, "the first tab stopped");
      assert.equal(await firstPage.evaluate(() => eggOneTab.state), "");
      assert.equal(await started(second), false);
      // Asked again, the first tab lets go.
      await second.bringToFront();
      await second.click("#egg-elsewhere button");
      const b = await late;
      assert.equal(b.code, 0, b.log.slice(-30).join("\n"));
      assert.equal(await firstPage.evaluate(() => eggOneTab.state), "taken");
      await b.page.close();
      await firstPage.close();
      assert.equal((await first).code, null);
    } finally {
      await browser.close();
    }
  });

  test("a first tab that does not answer is said to be so, and lets go once it wakes", { timeout: 300000 }, async () => {
    const browser = await launch(newProfile());
    try {
      const { firstPage, first, second, late } = await twoTabs(browser, "wait 600\nquit\n");
      await firstPage.bringToFront();
      await firstPage.waitForFunction(() => Module.calledRun && Module._egg_frame_count() > 10, { timeout: 180000, polling: 50 });
      // Frozen as the browser freezes a tab in the background: its lock held, no task of it run.
      const frozen = await firstPage.createCDPSession();
      await second.bringToFront();
      await frozen.send("Page.setWebLifecycleState", { state: "frozen" });
      await second.waitForSelector("#egg-elsewhere:not([hidden]) button:not([hidden])", { timeout: 30000 });
      await second.click("#egg-elsewhere button");
      await second.waitForFunction(() => eggOneTab.state === "silent", { timeout: 30000, polling: 50 });
      const said = await notice(second);
      assert.ok(said.shown && said.button, JSON.stringify(said));
      assert.match(said.words, /not answering/);
      assert.equal(await started(second), false);
      await frozen.send("Page.setWebLifecycleState", { state: "active" });
      const b = await late;
      assert.equal(b.code, 0, b.log.slice(-30).join("\n"));
      assert.ok(b.log.some((l) => l.includes("the other tab has let go")), b.log.slice(-30).join("\n"));
      await b.page.close();
      await firstPage.close();
      assert.equal((await first).code, null);
    } finally {
      await browser.close();
    }
  });
});

describe("what the store holds is not given up", { concurrency: 2 }, () => {
  test("a store that cannot be read is not written over, and is read whole next time", { timeout: 300000 }, async () => {
    const profile = newProfile();
    let browser = await launch(profile);
    const saved = await replay(browser, server.url, toSave("wait 3\nquit"));
    await browser.close();
    assert.equal(saved.code, 0, saved.log.slice(-30).join("\n"));

    // The store answers no read: the app starts as on a first start, and nothing it writes may
    // replace the designs the store still holds.
    browser = await launch(profile);
    try {
      const run = await replay(browser, server.url, `wait 1\n${toggleSound}\nquit\n`, {
        // The first transaction the page asks for (its read of the store) is refused.
        beforeLoad: (page) => page.evaluateOnNewDocument(() => {
          const transaction = IDBDatabase.prototype.transaction;
          let refused = false;
          IDBDatabase.prototype.transaction = function (...args) {
            if (!refused) {
              refused = true;
              throw new DOMException("refused by the test", "UnknownError");
            }
            return transaction.apply(this, args);
          };
        }),
      });
      assert.equal(run.code, 0, run.log.slice(-30).join("\n"));
      assert.ok(run.log.some((l) => l.includes("the store could not be read")), run.log.slice(-30).join("\n"));
      // The options' write is refused, and the log gives that reason, not a full store.
      assert.ok(run.log.some((l) => l.includes("could not be read at the start, so it is not written")), run.log.slice(-30).join("\n"));
      assert.ok(!run.log.some((l) => l.includes("is full")), run.log.filter((l) => l.includes("is full")).join("\n"));
    } finally {
      await browser.close();
    }
    const { index, files } = await readStore(server.url, profile);
    assert.deepEqual(numbers(index), [0, 1, 2], index);
    assert.ok(files.includes("EggSave2.xml"), `EggSave2.xml is missing from the store: ${files}`);
  });

  test("a damaged index in the store: the gallery shows the designs found by their files, as on the desktop", { timeout: 300000 }, async () => {
    const profile = newProfile();
    let browser = await launch(profile);
    try {
      const saved = await replay(browser, server.url, toSave("wait 3\nquit"), { keepOpen: true });
      assert.equal(saved.code, 0, saved.log.slice(-30).join("\n"));
      // The stored index damaged, as a file changed outside the app would be.
      await saved.page.evaluate(() => {
        FS.writeFile("/data/Save/XML/SavedItems.xml", "this is no index");
        eggStorage.flush(0);
      });
      await saved.page.waitForFunction(() => !eggStorage.busy(), { timeout: 30000 });
    } finally {
      await browser.close();
    }
    const { index, log } = await readStore(server.url, profile);
    assert.ok(log.some((l) => l.includes("the index was not read whole; the gallery adds 3 designs found by their files")),
      log.slice(-30).join("\n"));
    // The damaged text is still there: nothing replaced it with an empty index.
    assert.equal(index, "this is no index");
  });
});
