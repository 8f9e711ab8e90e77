// The web build in a real browser: Debian's Chromium, headless, driven over the DevTools
// protocol. First a browser without WebAssembly, and one without threads, get a message saying
// so. Then at a phone held both ways and at a tablet, with touch:
//   - the walkthrough plays inside the page to the credits (the frame times are measured), and
//     held sideways every spot it touches is a finger wide (48 CSS px; upright the game is
//     fitted small and asks to be turned);
//   - the loading bar fills while the data comes in; nothing sounds before the first touch, the
//     menu's music waiting in the mixer, and the first touch starts it; the music pauses while
//     the tab is hidden and goes on when it is shown;
//   - Accept and Play are tapped with real touch events where they are drawn, and the game starts;
//   - a puzzle piece is dragged with a finger and moves;
//   - the page is closed and loaded again, and the progress is still there;
//   - a screenshot of the menu and of a room at each size goes to OUTDIR.
// It prints the browser figures: time to the first frame, download size (compressed), frame
// times while the walkthrough plays.
//
//   node tests/web/browser-test.mjs URL OUTDIR        (URL from ./run web --serve)
// CHROMIUM names the browser (default: chromium on PATH).
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const url = (process.argv[2] || "http://127.0.0.1:8080/").replace(/\/?$/, "/");
const outDir = process.argv[3] || "build-web/browser-test";
fs.mkdirSync(outDir, {recursive: true});

const SHAPES = [
  {name: "phone-portrait", width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
  {name: "phone-landscape", width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
   isLandscape: true},
  {name: "tablet", width: 1024, height: 1366, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
];
// The walkthrough's steps up to its first drag, whose piece the finger drags instead.
const walkthrough = JSON.parse(fs.readFileSync(new URL("../../resources/walkthrough.json", import.meta.url)));
const STEPS_TO_DRAG = walkthrough.steps.findIndex(step => step.drag && step.by);
const DRAG = walkthrough.steps[STEPS_TO_DRAG];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], {encoding: "utf8"}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium, or set CHROMIUM)");
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const args = ["--headless=new", "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
// Chromium refuses to start as root with its sandbox; nobody else needs it off.
if (process.getuid?.() === 0) args.push("--no-sandbox");
// Each browser's profile is its own and goes when the test ends.
const profiles = [];
const launch = extra => {
  profiles.push(fs.mkdtempSync(path.join(outDir, "profile-")));
  return puppeteer.launch({executablePath: findChromium(), headless: true, args: [...args, ...extra],
                           userDataDir: profiles[profiles.length - 1]});
};
// The walkthrough taps inside the game, which a browser does not take for a touch: its sound
// plays without one. The touches are played in a browser that waits for a touch, as a phone's.
const browser = await launch(["--autoplay-policy=no-user-gesture-required"]);
const touchBrowser = await launch(["--autoplay-policy=document-user-activation-required"]);

// Reads the page without counting as the user's gesture, as puppeteer's own evaluate does (a
// browser lets a page's sound start after one).
async function peek(page, expression) {
  page.quietSession ||= await page.createCDPSession();
  const {result} = await page.quietSession.send("Runtime.evaluate", {expression, returnByValue: true});
  return result.value;
}

// A page at a shape in a context of its own (its own storage, as a new player's browser).
async function openPage(context, shape, query = "", throttled = false) {
  const page = await context.newPage();
  const log = [];
  const file = fs.createWriteStream(path.join(outDir, `console-${shape.name}${query ? "-walkthrough" : ""}.log`), {flags: "a"});
  const note = line => { log.push(line); file.write(line + "\n"); };
  page.on("console", m => note(m.text()));
  page.on("pageerror", e => note("pageerror: " + e.message));
  page.on("error", e => note("the page crashed: " + e.message));
  page.on("close", () => file.end());
  await page.emulate({viewport: shape, userAgent: await browser.userAgent()});
  // The loading bar's widths as the data comes in.
  await page.evaluateOnNewDocument(() => {
    window.loadingSeen = [];
    document.addEventListener("DOMContentLoaded", () => {
      const fill = document.getElementById("fill");
      if (fill) new MutationObserver(() => window.loadingSeen.push(fill.style.width)).observe(fill, {attributes: true});
    });
  });
  // A fast network, but not so fast that the loading bar could go from empty to full at once.
  const network = throttled && await page.createCDPSession();
  if (network) {
    await network.send("Network.enable");
    await network.send("Network.emulateNetworkConditions",
      {offline: false, latency: 5, downloadThroughput: 50e6, uploadThroughput: 50e6});
  }
  await page.goto(url + "index.html" + query, {waitUntil: "load"});
  if (!(await waitFor("first frame", () => peek(page,
    "window.duskmoorRefused || (window.Module && Module.duskmoorFirstFrameMs) || 0"), 60)))
    throw new Error("the page showed no frame in 60 s");
  if (network) await network.detach();
  const refused = await peek(page, "window.duskmoorRefused || ''");
  if (refused) throw new Error("the page refused to start: " + refused);
  return {page, log};
}

// Where an object is drawn, in the page's CSS pixels, or null when it is not shown.
async function locate(page, objectPath) {
  return page.evaluate(p => {
    const text = Module.UTF8ToString(Module.ccall("duskmoor_locate", "number", ["string"], [p]));
    if (!text) return null;
    const [x, y, w, h, sw, sh] = text.split(" ").map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return {x: r.left + x * r.width / sw, y: r.top + (sh - y) * r.height / sh, width: w * r.width / sw,
            height: h * r.height / sh};
  }, objectPath);
}
const scene = page => page.evaluate(() => Module.UTF8ToString(Module._duskmoor_scene()));
// The page's sound: whether the browser lets it play, how far its clock has run, the track the
// game's mixer streams.
const sound = page => peek(page, `(() => {
  const ctx = Module.SDL2 && Module.SDL2.audioContext;
  return {state: ctx ? ctx.state : "none", time: ctx ? ctx.currentTime : 0,
          music: Module.UTF8ToString(Module._duskmoor_music())};
})()`);
// The sound plays: the browser lets it and its clock runs.
async function sounding(page) {
  const a = await sound(page);
  await sleep(300);
  const b = await sound(page);
  return a.state === "running" && b.state === "running" && b.time > a.time ? b : null;
}
// The tab hidden (another app in front) or shown again, as the browser tells the page.
const showTab = (page, shown) => page.evaluate(visible => {
  Object.defineProperty(document, "visibilityState", {value: visible ? "visible" : "hidden", configurable: true});
  Object.defineProperty(document, "hidden", {value: !visible, configurable: true});
  document.dispatchEvent(new Event("visibilitychange"));
}, shown);

async function waitFor(what, fn, seconds = 20) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
    const v = await fn();
    if (v) return v;
  }
  return null;
}

// A finger: down and up where the object is drawn, once it has come to rest (as a player waits
// for a panel to finish sliding in before touching it).
async function tap(page, objectPath) {
  const at = await waitFor(objectPath, async () => {
    const a = await locate(page, objectPath);
    await sleep(500);
    const b = await locate(page, objectPath);
    return a && b && Math.abs(a.x - b.x) < 1 && Math.abs(a.y - b.y) < 1 ? b : null;
  });
  if (!at) return false;
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

// Saves reach the browser's storage once the page is hidden; then it is loaded again.
async function hideAndReload(page) {
  await page.evaluate(() => {
    window.savedBefore = Module.duskmoorPersisted || 0;
    window.dispatchEvent(new Event("pagehide"));
  });
  // The room's save is written by the game's writer a moment later, which copies it out again.
  await sleep(1500);
  const persisted = await waitFor("persist", () => page.evaluate(() =>
    (Module.duskmoorPersisted || 0) > savedBefore && Module.duskmoorPersistIdle()));
  await page.reload({waitUntil: "load"});
  await page.waitForFunction("window.Module && Module.duskmoorFirstFrameMs", {timeout: 60000});
  return persisted;
}

const figures = [];

async function playWalkthrough(shape) {
  const context = await browser.createBrowserContext();
  const started = Date.now();
  const {page, log} = await openPage(context, shape, "?walkthrough");
  const firstFrame = await page.evaluate(() => Module.duskmoorFirstFrameMs);
  // Every frame's time while the walkthrough plays, as the browser paces them.
  await page.evaluate(() => {
    window.frameTimes = [];
    let last = performance.now();
    const tick = now => {
      window.frameTimes.push(now - last);
      last = now;
      if (window.walkthroughEnd === undefined) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    // And the game's own work in each (its frame function, apart from the browser's drawing).
    window.workTimes = [];
    Module.duskmoorFrameWork = ms => window.workTimes.push(ms);
    Module.duskmoorEnded = code => { window.walkthroughEnd = code; };
  });
  await sleep(1500);
  await page.screenshot({path: path.join(outDir, `menu-${shape.name}.png`)});
  const inRoom = await waitFor("room", () => locate(page, "Canvas/Scenes/*/s1_room"), 120);
  if (inRoom) {
    await sleep(800);
    await page.screenshot({path: path.join(outDir, `room-${shape.name}.png`)});
  }
  const ended = await waitFor("end", () => page.evaluate(() =>
    window.walkthroughEnd === undefined ? null : {code: window.walkthroughEnd}), 900);
  const end = ended ? ended.code : "none";
  const frames = (await page.evaluate(() => window.frameTimes)).slice(2).sort((a, b) => a - b);
  const median = frames[Math.floor(frames.length / 2)] || 0;
  const worst = frames[frames.length - 1] || 0;
  const p99 = frames[Math.floor(frames.length * 0.99)] || 0;
  const work = (await page.evaluate(() => window.workTimes)).sort((a, b) => a - b);
  const workP99 = work[Math.floor(work.length * 0.99)] || 0, workWorst = work[work.length - 1] || 0;
  const ok = check(end === 0, `${shape.name}: the walkthrough plays in the page to the credits` +
    ` (${Math.round((Date.now() - started) / 1000)} s, exit ${end})`);
  if (!ok) console.log(log.filter(l => /\[(error|warning)\]|walkthrough|pageerror/.test(l)).slice(-20).join("\n"));
  // The game measures its spots against a finger of 48 of the browser's dp (CSS pixels). An
  // upright screen shows the game fitted small, with a prompt to turn the device.
  if (shape.width > shape.height) {
    const small = log.filter(l => /smaller than a finger/.test(l));
    if (!check(small.length === 0, `${shape.name}: every spot the walkthrough touches is a finger wide` +
      ` (48 CSS px, ${Math.round(48 * shape.deviceScaleFactor)} px at a pixel ratio of ${shape.deviceScaleFactor})`))
      console.log(small.slice(0, 10).join("\n"));
  }
  figures.push({shape: shape.name, firstFrame, median, p99, worst, frames: frames.length, workP99, workWorst,
                over16: work.filter(ms => ms > 16).length});
  await context.close();
}

async function playByTouch(shape) {
  const context = await touchBrowser.createBrowserContext();
  const {page} = await openPage(context, shape, "", true);
  const loading = await peek(page, `({widths: window.loadingSeen.map(parseFloat),
    gone: getComputedStyle(document.getElementById("loading")).display === "none"})`);
  check(loading.widths.some(w => w > 0 && w < 100) && loading.widths[loading.widths.length - 1] === 100 && loading.gone,
    `${shape.name}: the loading bar fills as the data comes in (${loading.widths.length} steps) and goes with the` +
    ` first frame`);
  await sleep(500);
  const silent = await sound(page);
  check(silent.state !== "running" && silent.music === "audio/music/menu.ogg",
    `${shape.name}: before the first touch nothing sounds (${silent.state}), the menu's music waiting in the` +
    ` mixer (${silent.music || "none"})`);
  const accept = "VelEngine/PrivacyPolicyManager/Content/Panel/Accept";
  check(await tap(page, accept) && await waitFor("accepted", async () => !(await locate(page, accept))),
    `${shape.name}: a touch on Accept closes the consent panel`);
  const playing = await waitFor("sound", () => sounding(page), 5);
  check(playing && playing.music === "audio/music/menu.ogg",
    `${shape.name}: the first touch starts the sound, the menu's music with it`);
  await showTab(page, false);
  check(await waitFor("paused", async () => (await sound(page)).state === "suspended", 5),
    `${shape.name}: the music pauses while the tab is hidden`);
  await showTab(page, true);
  check(await waitFor("resumed", () => sounding(page), 5), `${shape.name}: the music goes on when the tab is shown`);
  check(await tap(page, "Canvas/Title/Buttons/Play") && await waitFor("game", async () => (await scene(page)) === "Gameplay"),
    `${shape.name}: a touch on Play starts the game`);
  // The opening dialog, a touch a line, until it has gone.
  const room = "Canvas/Scenes/*/s1_room", dim = "Canvas/Dialog/Dim";
  await waitFor("dialog", () => locate(page, dim), 10);
  for (let i = 0; i < 15 && (await locate(page, dim)); ++i) {
    await tap(page, dim);
    await sleep(2100);
  }
  const page1 = "Canvas/Scenes/*/s1_room/Diary/Page";
  check(await locate(page, room) && await tap(page, page1) &&
        await waitFor("picked up", async () => !(await locate(page, page1)), 10),
    `${shape.name}: the first room is reached and its diary page picked up by touch`);
  check(await hideAndReload(page), `${shape.name}: the saves reach the browser's storage when the page is hidden`);
  check(!(await waitFor("consent", () => locate(page, accept), 3)), `${shape.name}: after a reload the consent is remembered`);
  await tap(page, "Canvas/Title/Buttons/Play");
  await waitFor("room", () => locate(page, room), 20);
  await sleep(1500);
  check(await locate(page, room) && !(await locate(page, page1)),
    `${shape.name}: after a reload the game goes on where it was, the page still picked up`);
  await context.close();
}

async function dragByTouch(shape) {
  const context = await browser.createBrowserContext();
  const {page} = await openPage(context, shape, `?walkthrough=${STEPS_TO_DRAG}`);
  const played = await waitFor("steps", () => page.evaluate(() => Module._duskmoor_walkthrough_done()), 600);
  await sleep(1000);
  const from = played && await locate(page, DRAG.drag);
  if (!check(from, `${shape.name}: the walkthrough's first ${STEPS_TO_DRAG} steps reach ${DRAG.drag}`))
    return context.close();
  // The piece goes where the walkthrough's step would take it, one piece's size that way.
  const dx = Math.sign(DRAG.by[0]) * from.width, dy = -Math.sign(DRAG.by[1]) * from.height;
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 12; ++i) {
    await page.touchscreen.touchMove(from.x + dx * i / 12, from.y + dy * i / 12);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
  await sleep(1200);
  const to = await locate(page, DRAG.drag);
  const moved = to ? Math.hypot(to.x - from.x, to.y - from.y) : 0;
  check(moved > Math.hypot(dx, dy) / 2, `${shape.name}: a finger drags ${DRAG.drag} (${moved.toFixed(0)} px)`);
  await context.close();
}

// A browser without WebAssembly, or a page that cannot run threads (served without the headers
// that isolate it), says so, and nothing of the game is fetched.
async function refusals(shape) {
  for (const [what, missing, says] of [["WebAssembly", "WebAssembly", /needs a browser with WebAssembly/],
                                       ["threads", "crossOriginIsolated", /runs web threads/]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({viewport: shape, userAgent: await browser.userAgent()});
    await page.evaluateOnNewDocument(name => { Object.defineProperty(window, name, {value: undefined}); }, missing);
    const fetched = [];
    page.on("request", r => fetched.push(r.url()));
    await page.goto(url + "index.html", {waitUntil: "load"});
    await sleep(300);
    const shown = await page.evaluate(() => {
      const message = document.getElementById("message");
      return {text: message.textContent, visible: message.getBoundingClientRect().height > 0 &&
        getComputedStyle(document.getElementById("loading")).display !== "none"};
    });
    check(says.test(shown.text) && shown.visible && !fetched.some(u => /duskmoor\.(js|wasm|data)$/.test(u)),
      `without ${what} the page says so ("${shown.text.slice(0, 48)}...") and fetches nothing of the game`);
    if (what === "WebAssembly") await page.screenshot({path: path.join(outDir, `no-webassembly-${shape.name}.png`)});
    await context.close();
  }
}

// The download a player waits for: what the page loads, as the server sends it compressed.
async function downloadSize() {
  let total = 0;
  for (const name of ["index.html", "duskmoor.js", "duskmoor.wasm", "duskmoor.worker.js", "duskmoor.data"]) {
    const res = await fetch(url + name, {headers: {"Accept-Encoding": "gzip"}});
    const body = Buffer.from(await res.arrayBuffer());
    total += Number(res.headers.get("content-length")) || body.length;
  }
  return total;
}

const started = Date.now();
// BROWSER_TEST_ONLY=touch,drag,walkthrough and BROWSER_TEST_SHAPES=tablet,... narrow a run by hand.
const only = (process.env.BROWSER_TEST_ONLY || "touch,drag,walkthrough").split(",");
const shapes = (process.env.BROWSER_TEST_SHAPES || SHAPES.map(s => s.name).join(",")).split(",");
try {
  if (only.includes("touch")) await refusals(SHAPES[0]);
  for (const shape of SHAPES.filter(s => shapes.includes(s.name))) {
    if (only.includes("touch")) await playByTouch(shape);
    if (only.includes("drag")) await dragByTouch(shape);
    if (only.includes("walkthrough")) await playWalkthrough(shape);
  }
} finally {
  await browser.close();
  await touchBrowser.close();
  for (const dir of profiles) fs.rmSync(dir, {recursive: true, force: true});
}
const bytes = await downloadSize();
console.log("== browser figures (headless Chromium, local server)");
for (const f of figures) {
  console.log(`${f.shape.padEnd(16)} first frame ${f.firstFrame.toFixed(0)} ms after navigation;` +
    ` frames ${f.frames}: median ${f.median.toFixed(1)} ms, 99th ${f.p99.toFixed(1)} ms, worst ${f.worst.toFixed(1)} ms;` +
    ` the game's work in a frame: 99th ${f.workP99.toFixed(1)} ms, worst ${f.workWorst.toFixed(1)} ms,` +
    ` ${f.over16} over 16 ms`);
}
console.log(`download ${(bytes / 1e6).toFixed(1)} MB compressed (targets: first frame <= 3 s, download <= 25 MB,` +
  ` worst frame <= 16 ms)`);
check(bytes <= 25e6, "the download is at most 25 MB");
for (const f of figures) check(f.firstFrame <= 3000, `${f.shape}: the first frame within 3 s`);
console.log(`browser test: ${Math.round((Date.now() - started) / 1000)} s; screenshots in ${outDir}`);
const checks = failures.length;
console.log(failures.length ? `browser test FAILED: ${failures.join("; ")}` : "browser test passed");
process.exit(checks ? 1 : 0);
