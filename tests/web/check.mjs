// The page in a real browser: Debian's chromium, headless, driven by puppeteer-core.
//
// Serves build-web/page/ on 127.0.0.1 as a web server would (tools/web/serve.py: gzip copies,
// the files' types) and, at a phone's size with touch:
// 1. waits for the first board and reads it (and its word list) through the page's sopaTest;
// 2. drags a finger along the first word and expects it struck through and "1/N" logged;
// 3. hides and shows the page (a pause and a save), then reloads it and expects the stored
//    progress (the word families' order) kept;
// 4. picks the 15x15 board with a click and drags the mouse slowly over a word, reporting
//    the frame times the page measured (a figure, not a check);
// 5. with the ads past their no-ads phase (?ads-config=avoidNoAdsPhaseForTest%3Dtrue): a
//    banner, a tap on the hint that shows a rewarded ad whose reward and close light a letter
//    (its glow drawn on the canvas), an interstitial between boards, the app-open ad on the
//    second visit; then offline, a reload played from the service worker's cache; a new
//    build's worker that waits while a board is played on and runs at the next launch;
// 6. a notch's safe-area insets (given to the page's probe) keep every button inside them;
//    a full storage quota: one warning, the values kept and written once space comes back;
// 7. opens the page over a broken stored entry (logged once, the game plays), over one
//    damaged by a NUL and a lone surrogate (every readable value kept), and in a browser
//    without WebAssembly (a clear message instead of the game);
// 8. in a 415x922 phone window, finds a word with two touches (its first letter, then its
//    last) and another with the keyboard (arrows, Space, Enter), then every word of a 15x15
//    board with taps jittered by up to 8 pixels;
// 9. benchmarks, printed with their targets: the browser's CPU with a board at rest and its
//    clock running against a static page, the page's bytes as served, and the first frame
//    drawn over a 10 Mbit/s line with 40 ms latency.
// 1 to 8 are played as independent sections (SECTIONS below) at the same time, each in a
// browser context and on a page server of its own, their lines printed in this order; 9 comes
// alone once they are done, as it measures the browser's CPU.
// Screenshots land in the output folder (and, with --screenshots DIR, the phone and tablet
// pictures for the documentation in DIR). --bench-only runs only the benchmarks (of any
// build of the page); --idle-seconds S and --idle-runs N set the idle CPU's windows (20 s,
// one run in the check; e.g. 45 and 3 for a steadier figure).
//
// Usage: node tests/web/check.mjs --page build-web/page --out build-web/check [--screenshots DIR]
import {AsyncLocalStorage} from 'node:async_hooks';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import util from 'node:util';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const pageDir = path.resolve(option('--page', 'build-web/page'));
const outDir = path.resolve(option('--out', 'build-web/check'));
const shotsDir = option('--screenshots', '');
const benchOnly = args.includes('--bench-only');  // only the figures (of any build of the page)
// The idle CPU's windows: the process clock counts in 10 ms ticks, so a static page's few
// tenths of a percent need long windows to be read at all; the median of several runs
// steadies the figure (e.g. --bench-only --idle-seconds 45 --idle-runs 3).
const idleSeconds = Number(option('--idle-seconds', '20'));
const idleRuns = Math.max(1, Number(option('--idle-runs', '1')));
const browserPath = process.env.SOPA_CHROMIUM || '/usr/bin/chromium';
const repoDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const TABLET = {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

class Failure extends Error {}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `count` ports free now, all different: each is held until the last is found, so that no
// two of them can be the same one handed out again.
async function freePorts(count) {
  const held = [];
  try {
    for (let i = 0; i < count; i++) {
      held.push(await new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => resolve(server));
      }));
    }
    return held.map((server) => server.address().port);
  } finally {
    await Promise.all(held.map((server) => new Promise((resolve) => server.close(resolve))));
  }
}

async function freePort() {
  return (await freePorts(1))[0];
}

// The sections run at the same time, and each one's lines are printed together: console.log
// inside a section adds to that section's lines (the async context it runs in), and only
// outside one goes straight out.
const sectionLines = new AsyncLocalStorage();
const print = console.log.bind(console);
console.log = (...items) => {
  const lines = sectionLines.getStore();
  if (lines) lines.push(util.format(...items));
  else print(...items);
};

// The page served as a web server would: gzip copies to a browser that takes them, each
// file with its type (tools/web/serve.py).
async function serve(port, dir = pageDir) {
  const server = spawn('python3', [path.join(repoDir, 'tools/web/serve.py'), dir, '--port', String(port),
                                   '--bind', '127.0.0.1', '--quiet'], {stdio: 'ignore'});
  for (let i = 0; i < 100; i++) {
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) return server;
    await sleep(100);
  }
  server.kill();
  throw new Failure('the page server did not start');
}

// Console lines of the page, with a wait for one that matches.
class Console {
  constructor(page) {
    this.lines = [];
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.lines.push('[pageerror] ' + error.message));
  }
  async waitFor(pattern, timeoutMs, after = 0) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      for (let i = after; i < this.lines.length; i++) if (pattern.test(this.lines[i])) return this.lines[i];
      await sleep(50);
    }
    throw new Failure('no console line matched ' + pattern + ' within ' + timeoutMs / 1000 + ' s; last lines:\n  ' +
                      this.lines.slice(-15).join('\n  '));
  }
}

async function state(page) {
  return page.evaluate(() => (typeof sopaTest === 'object' && typeof Module === 'object' && Module.calledRun) ?
                                 sopaTest.state() : {ready: false});
}

async function waitForBoard(page, size, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const s = await state(page);
    if (s.ready && (!size || s.size === size)) return s;
    await sleep(50);
  }
  throw new Failure('no ' + (size ? size + 'x' + size + ' ' : '') + 'board became playable within ' +
                    timeoutMs / 1000 + ' s');
}

// Points from the first cell's centre to the last one's, `perCell` to each cell.
function path2(cells, perCell) {
  const [x0, y0] = cells[0], [x1, y1] = cells[cells.length - 1];
  const steps = perCell * Math.max(1, cells.length - 1);
  const points = [];
  for (let i = 0; i <= steps; i++) points.push([x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps]);
  return points;
}

async function touchDrag(page, cells) {
  const points = path2(cells, 6);
  await page.touchscreen.touchStart(points[0][0], points[0][1]);
  for (const [x, y] of points.slice(1)) {
    await page.touchscreen.touchMove(x, y);
    await sleep(16);
  }
  await sleep(100);
  await page.touchscreen.touchEnd();
}

async function mouseDrag(page, cells, perCell, pauseMs) {
  const points = path2(cells, perCell);
  await page.mouse.move(points[0][0], points[0][1]);
  await page.mouse.down();
  for (const [x, y] of points.slice(1)) {
    await page.mouse.move(x, y);
    await sleep(pauseMs);
  }
  await page.mouse.up();
}

function storedPrefs(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('sopa.prefs') || 'null'));
}

function familyOrder(prefs) {
  const strings = (prefs && prefs.s) || {};
  const key = Object.keys(strings).find((k) => k.startsWith('PP_families'));
  return key ? [key, strings[key]] : [null, null];
}

async function run(context, base) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const log = new Console(page);

  // 1. The first board, read from the page.
  const loadStart = Date.now();
  await page.goto(base, {waitUntil: 'load'});
  const loaded = Date.now();
  const first = await waitForBoard(page, 0, 60000);
  const playableMs = Date.now() - loaded;
  console.log('first board ' + first.size + 'x' + first.size + ' playable ' + (playableMs / 1000).toFixed(2) +
              ' s after the page loaded (' + ((loaded - loadStart) / 1000).toFixed(2) + ' s to load); words: ' +
              first.words.map((w) => w.text).join(' '));
  if (!first.words.length) throw new Failure('the board lists no words');
  await sleep(800);  // the cells' spawn tweens come to rest
  await page.screenshot({path: path.join(outDir, 'web-board.png')});

  // 2. A word found with a finger.
  const word = first.words[0];
  const mark = log.lines.length;
  await touchDrag(page, word.cells);
  const found = await log.waitFor(/\b1\/\d+$/, 10000, mark);
  await sleep(600);
  const after = await state(page);
  const struck = after.words.find((w) => w.text === word.text);
  if (!struck || !struck.found) throw new Failure(word.text + ' is not struck through after the drag');
  if (after.words.filter((w) => w.found).length !== 1) throw new Failure('more than one word shows as found');
  await page.screenshot({path: path.join(outDir, 'web-found.png')});
  const sound = await page.evaluate(() => SopaGlue.audio.facts());
  // The audio context rests (suspended) a moment after the last sound.
  if (!/^(running|suspended)$/.test(sound.state) || sound.started === 0)
    throw new Failure('no sound played after the first touch: ' + JSON.stringify(sound));
  console.log('found ' + word.text + ' with a touch drag ("' + found.replace(/^\[\w+\] /, '') +
              '"); it is struck through; ' + sound.started + ' sounds of ' + sound.clips +
              ' clips played after the touch');

  // 3. A hidden page pauses and saves; the stored progress outlives a reload.
  let mark2 = log.lines.length;
  const visibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await visibility(true);
  await log.waitFor(/Page hidden: the game pauses, its preferences are saved/, 5000, mark2);
  mark2 = log.lines.length;
  await visibility(false);
  await log.waitFor(/Page shown: the game goes on/, 5000, mark2);
  const before = familyOrder(await storedPrefs(page));
  if (!before[1]) throw new Failure('no word family order was stored in local storage');
  await page.reload({waitUntil: 'load'});
  await waitForBoard(page, 0, 60000);
  const kept = familyOrder(await storedPrefs(page));
  if (kept[0] !== before[0] || kept[1] !== before[1])
    throw new Failure('the stored family order changed over a reload: ' + before[1] + ' -> ' + kept[1]);
  console.log('after a reload the stored progress is kept (' + before[0] + ')');

  // 4. A 15x15 board, and the frame times of a mouse drag over it.
  let s = await state(page);
  const button = s.buttons && s.buttons.Size15x15;
  if (!button) throw new Failure('no Size15x15 button on the board: ' + Object.keys(s.buttons || {}).join(' '));
  await page.mouse.click(button[0], button[1]);
  s = await waitForBoard(page, 15, 30000);
  await sleep(1200);
  await page.screenshot({path: path.join(outDir, 'web-15x15.png')});
  await page.evaluate(() => Module.ccall('sopa_frame_stats', 'string', ['number'], [1]));
  const longest = s.words.reduce((a, b) => (b.cells.length > a.cells.length ? b : a));
  await mouseDrag(page, longest.cells, 20, 16);
  const frames = JSON.parse(await page.evaluate(() => Module.ccall('sopa_frame_stats', 'string', ['number'], [0])));
  console.log('15x15 frames while dragging: ' + frames.dragFrames + ' drawn, mean ' + frames.dragMeanMs.toFixed(2) +
              ' ms (' + frames.dragCanvasMeanMs.toFixed(2) + ' ms of it on the canvas), longest ' +
              frames.dragMaxMs.toFixed(2) + ' ms (performance.now around step, draw list and drawing)');
  if (frames.dragFrames === 0) throw new Failure('no frame was drawn during the drag');

  fs.writeFileSync(path.join(outDir, 'console.log'), log.lines.join('\n') + '\n');
  const errors = log.lines.filter((l) => /^\[(error|pageerror)\]/i.test(l));
  if (errors.length) throw new Failure('the page logged errors:\n  ' + errors.join('\n  '));
  await page.close();
}

// One board with the families profile switched on from the page's address: the switch
// reaches the ads manager, and a whole board is found and followed by the next.
async function familiesBoard(context, base) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const log = new Console(page);
  await page.goto(base + '?ads-config=familiesProfile=true', {waitUntil: 'load'});
  const board = await waitForBoard(page, 0, 60000);
  await log.waitFor(/Families profile on/, 15000);
  await sleep(800);
  for (const word of board.words) await touchDrag(page, word.cells);
  const done = board.words.length + '/' + board.words.length;
  await log.waitFor(new RegExp('\\b' + done + '$'), 10000);
  const deadline = Date.now() + 30000;
  let next = await state(page);
  while (Date.now() < deadline && (!next.ready || next.words.map((w) => w.text).join() === board.words.map((w) => w.text).join())) {
    await sleep(100);
    next = await state(page);
  }
  if (!next.ready || next.words.some((w) => w.found)) throw new Failure('no fresh board after the families board');
  const errors = log.lines.filter((l) => /^\[(error|pageerror)\]/i.test(l));
  if (errors.length) throw new Failure('the families board logged errors:\n  ' + errors.join('\n  '));
  await page.close();
  console.log('with ?ads-config=familiesProfile=true the profile is on, a board of ' + done + ' words is found and ' +
              'the next one comes');
}

async function badCases(context, base) {
  // A stored entry that is not JSON: one error, then a board as on a first visit.
  let page = await context.newPage();
  await page.setViewport(PHONE);
  const log = new Console(page);
  await page.evaluateOnNewDocument(() => {
    if (!sessionStorage.getItem('planted')) {
      sessionStorage.setItem('planted', '1');
      localStorage.setItem('sopa.prefs', '{"i": {"PP_audioOnOff": 1}, "s": ');
    }
  });
  await page.goto(base, {waitUntil: 'load'});
  await waitForBoard(page, 0, 60000);
  const errors = log.lines.filter((l) => /^\[(error|pageerror)\]/i.test(l));
  if (errors.length !== 1 || !/stored entry sopa\.prefs is not valid/.test(errors[0]))
    throw new Failure('a broken stored entry should log one error, got:\n  ' + errors.join('\n  '));
  const [key] = familyOrder(await storedPrefs(page));
  if (!key) throw new Failure('the broken entry was not replaced by a whole new one');
  await page.close();
  console.log('a broken stored entry is logged once and replaced; the board plays');

  // A stored entry damaged by a NUL and a lone surrogate inside its strings (a value the
  // C side could not even be handed whole): one warning, and every value kept.
  page = await context.newPage();
  await page.setViewport(PHONE);
  const damagedLog = new Console(page);
  await page.evaluateOnNewDocument(() => {
    if (!sessionStorage.getItem('planted')) {
      sessionStorage.setItem('planted', '1');
      localStorage.setItem('sopa.prefs', '{"i": {"kept.number": 7}, "s": {"cut": "a\u0000b", "lone": "x\ud800y", ' +
                                         '"kept.after": "yes"}}');
    }
  });
  await page.goto(base, {waitUntil: 'load'});
  await waitForBoard(page, 0, 60000);
  const damagedErrors = damagedLog.lines.filter((l) => /^\[(error|pageerror)\]/i.test(l));
  const damagedWarnings = damagedLog.lines.filter((l) => /stored entry sopa\.prefs held 2 damaged characters/.test(l));
  if (damagedErrors.length || damagedWarnings.length !== 1)
    throw new Failure('a damaged stored entry should log one warning, got:\n  ' + damagedLog.lines.join('\n  '));
  const kept = await storedPrefs(page);
  if (!kept || kept.i['kept.number'] !== 7 || kept.s['kept.after'] !== 'yes' || kept.s.cut !== 'a\u0000b' ||
      kept.s.lone !== 'x\ufffdy')
    throw new Failure('the values around the damage were not kept: ' + JSON.stringify(kept));
  await page.close();
  console.log('a damaged stored entry keeps every value that can be read');

  // No WebAssembly: the page says so instead of loading.
  page = await context.newPage();
  await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await page.goto(base, {waitUntil: 'load'});
  await sleep(300);
  const message = await page.$eval('#status', (e) => (e.hidden ? '' : e.textContent));
  if (!/WebAssembly/.test(message)) throw new Failure('without WebAssembly the page shows: "' + message + '"');
  await page.close();
  console.log('without WebAssembly the page says: "' + message + '"');
}

// ---- ads in the page: the networks load, show, reward and close as on the desktop ----

async function press(page, name) {
  const s = await state(page);
  const at = s.buttons && s.buttons[name];
  if (!at) throw new Failure('no ' + name + ' button to press: ' + Object.keys(s.buttons || {}).join(' '));
  await page.touchscreen.tap(at[0], at[1]);
}

async function waitForState(page, test, what, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let s = null;
  while (Date.now() < deadline) {
    s = await state(page);
    if (test(s)) return s;
    await sleep(50);
  }
  throw new Failure(what + ' within ' + timeoutMs / 1000 + ' s; the page shows ' + JSON.stringify({ad: s && s.ad}));
}

function errorsOf(log) { return log.lines.filter((l) => /^\[(error|pageerror)\]/i.test(l)); }

// With the ads past their no-ads phase from the start: the hint is earned by a rewarded ad
// and plays its animation, an interstitial shows between boards, a banner below the board,
// the app-open ad on the second visit; then, with the network off, the page plays from the
// service worker's cache.
async function adsAndOffline(context, base) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const log = new Console(page);
  await page.goto(base + '?ads-config=avoidNoAdsPhaseForTest%3Dtrue', {waitUntil: 'load'});
  await waitForBoard(page, 0, 60000);
  await log.waitFor(/\[Rewarded\.OnLoadedEvent\]/, 30000);
  await log.waitFor(/\[Banner\.OnLoadedEvent\]/, 30000);
  await waitForState(page, (s) => s.banner, 'no banner showed below the board', 10000);
  await sleep(800);
  await page.screenshot({path: path.join(outDir, 'web-banner.png')});

  let mark = log.lines.length;
  await press(page, 'ClueButton');
  await log.waitFor(/Showing rewarded ad/, 10000, mark);
  await waitForState(page, (s) => s.ad && s.ad.format === 'REWARDED', 'the rewarded ad does not show', 5000);
  await log.waitFor(/\[Rewarded\.OnUserEarnedRewardEvent\]/, 15000, mark);
  await page.screenshot({path: path.join(outDir, 'web-rewarded.png')});
  const glows = (await page.evaluate(() => SopaGlue.drawing())).glows;
  await press(page, 'AdClose');
  const hinted = await waitForState(page, (s) => !s.ad && s.hinted && s.hinted.length === 1,
                                    'no letter was hinted after the rewarded ad closed', 5000);
  await sleep(300);
  const drawn = (await page.evaluate(() => SopaGlue.drawing())).glows - glows;
  if (drawn <= 0) throw new Failure('the hinted letter\'s animation was not drawn (no glow on the canvas)');
  await page.screenshot({path: path.join(outDir, 'web-hint.png')});
  console.log('a tap on the hint showed a rewarded ad; after its reward and its close the hinted letter glowed (' +
              drawn + ' glows drawn)');

  mark = log.lines.length;
  await press(page, 'ResetButton');
  await log.waitFor(/Showing interstitial/, 15000, mark);
  await waitForState(page, (s) => s.ad && s.ad.format === 'INTERSTITIAL', 'the interstitial does not show', 5000);
  await page.screenshot({path: path.join(outDir, 'web-interstitial.png')});
  await press(page, 'AdClose');
  await waitForState(page, (s) => !s.ad && s.ready, 'no board after the interstitial closed', 30000);
  console.log('an interstitial showed between boards and closed with a tap');

  mark = log.lines.length;
  await page.reload({waitUntil: 'load'});
  await log.waitFor(/Showing AppOpenAd/, 30000, mark);
  await waitForState(page, (s) => s.ad && s.ad.format === 'APP_OPEN_AD', 'the app-open ad does not show', 5000);
  await page.screenshot({path: path.join(outDir, 'web-app-open.png')});
  await press(page, 'AdClose');
  await waitForBoard(page, 0, 30000);
  console.log('the second visit showed the app-open ad, closed with a tap before the board');

  // Offline: the second visit's page is the worker's; with the network off a reload plays.
  const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() =>
                                                     !!navigator.serviceWorker.controller));
  if (!controlled) throw new Failure('no service worker controls the page on its second visit');
  await page.setOfflineMode(true);
  mark = log.lines.length;
  await page.reload({waitUntil: 'load'});
  const offline = await waitForBoard(page, 0, 60000);
  await sleep(800);
  await touchDrag(page, offline.words[0].cells);
  await log.waitFor(/\b1\/\d+$/, 10000, mark);
  await page.setOfflineMode(false);
  console.log('with the network off a reload played from the worker\'s cache: found ' + offline.words[0].text);

  fs.writeFileSync(path.join(outDir, 'console-ads.log'), log.lines.join('\n') + '\n');
  if (errorsOf(log).length) throw new Failure('the page logged errors:\n  ' + errorsOf(log).join('\n  '));
}

// A new build served while a board is in play: its worker installs and waits, the board goes
// on under the old version (no reload, the old files kept), and the next launch runs the new
// build, whose worker then removes the old cache. Played on a copy of the page whose worker
// is rewritten as a new build's would be.
async function newBuild(context) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sopa-page-'));
  fs.cpSync(pageDir, dir, {recursive: true});
  const port = await freePort();
  const server = await serve(port, dir);
  try {
    const base = 'http://127.0.0.1:' + port + '/index.html';
    let page = await context.newPage();
    await page.setViewport(PHONE);
    let log = new Console(page);
    await page.goto(base, {waitUntil: 'load'});
    const board = await waitForBoard(page, 0, 60000);
    const cachesNow = () => page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()));
    const old = await cachesNow();
    if (old.length !== 1) throw new Failure('the first visit\'s worker made ' + old.length + ' caches, not one');
    await sleep(800);
    await touchDrag(page, board.words[0].cells);
    await log.waitFor(/\b1\/\d+$/, 10000);
    await page.evaluate(() => { window.sopaSameDocument = true; });

    const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
    const version = /const VERSION = "([^"]+)"/.exec(worker);
    if (!version) throw new Failure('the built worker names no version');
    fs.writeFileSync(path.join(dir, 'sw.js'), worker.replace(version[0], 'const VERSION = "' + version[1] + '-next"'));
    fs.rmSync(path.join(dir, 'sw.js.gz'), {force: true});
    const waiting = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update().then(() =>
        new Promise((resolve) => {
          const check = () => (r.waiting ? resolve(true) : setTimeout(check, 50));
          check();
        }))));
    if (!waiting) throw new Failure('the new build\'s worker did not install');
    await sleep(500);
    const after = await state(page);
    if (!(await page.evaluate(() => window.sopaSameDocument === true)))
      throw new Failure('the new build\'s worker reloaded the page under a board in play');
    if (after.words.map((w) => w.text).join() !== board.words.map((w) => w.text).join())
      throw new Failure('the board changed when the new build\'s worker installed');
    const during = await cachesNow();
    if (!old.every((name) => during.includes(name))) throw new Failure('the old build\'s cache went while it runs');
    await touchDrag(page, board.words[1].cells);
    await log.waitFor(/\b2\/\d+$/, 10000);
    if (errorsOf(log).length) throw new Failure('the page logged errors:\n  ' + errorsOf(log).join('\n  '));
    await page.close();

    // The next launch: no tab runs the old build any more.
    page = await context.newPage();
    await page.setViewport(PHONE);
    log = new Console(page);
    await page.goto(base, {waitUntil: 'load'});
    await waitForBoard(page, 0, 60000);
    const deadline = Date.now() + 15000;
    let names = await cachesNow();
    while (Date.now() < deadline && (names.length !== 1 || names[0] === old[0])) {
      await sleep(100);
      names = await cachesNow();
    }
    if (names.length !== 1 || names[0] === old[0])
      throw new Failure('the next launch did not move to the new build\'s cache: ' + names.join(', '));
    if (errorsOf(log).length) throw new Failure('the page logged errors:\n  ' + errorsOf(log).join('\n  '));
    console.log('a new build\'s worker waited while a board was played on (2 words found, no reload); ' +
                'the next launch ran it and dropped the old cache');
  } finally {
    server.kill();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// A notch and a home bar: headless chromium reports no safe-area insets, so the check gives
// the page's inset probe the padding a phone's env(safe-area-inset-*) would, then resizes;
// the game's safe area then keeps every button off the notch and the bar.
async function notch(context, base) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const log = new Console(page);
  await page.goto(base, {waitUntil: 'load'});
  const before = await waitForBoard(page, 0, 60000);
  const TOP = 59, BOTTOM = 34;
  await page.addStyleTag({content: '#sopa-safe-area { padding: ' + TOP + 'px 0 ' + BOTTOM + 'px 0 !important; }'});
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await sleep(1000);
  const after = await state(page);
  const height = PHONE.height;
  const moved = Object.keys(before.buttons).filter((name) => after.buttons[name] &&
                                                          after.buttons[name][1] !== before.buttons[name][1]);
  const outside = Object.entries(after.buttons).filter(([, [, y]]) => y < TOP || y > height - BOTTOM);
  await page.screenshot({path: path.join(outDir, 'web-notch.png')});
  if (!moved.length) throw new Failure('no button moved for the safe-area insets');
  if (outside.length)
    throw new Failure('buttons outside the safe area: ' + outside.map(([n, p]) => n + ' at ' + p).join(', '));
  if (errorsOf(log).length) throw new Failure('the page logged errors:\n  ' + errorsOf(log).join('\n  '));
  console.log('safe-area insets of ' + TOP + ' px above and ' + BOTTOM + ' px below moved ' + moved.join(', ') +
              '; every button stays inside them');
  await page.close();
}

// A storage whose quota is full: one warning, the game goes on, and the values are written
// by the first save after space comes back.
async function fullStorage(context, base) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const log = new Console(page);
  await page.evaluateOnNewDocument(() => {
    window.storageFull = true;
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.storageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  await page.goto(base, {waitUntil: 'load'});
  const board = await waitForBoard(page, 0, 60000);
  await sleep(800);
  await touchDrag(page, board.words[0].cells);
  await log.waitFor(/\b1\/\d+$/, 10000);
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  await log.waitFor(/Page hidden: the game pauses$/, 5000);
  await hide(false);
  const warned = log.lines.filter((l) => /local storage refused the save/.test(l));
  if (warned.length !== 1) throw new Failure('a full storage should warn once, not ' + warned.length + ' times');
  if (await storedPrefs(page)) throw new Failure('something was stored while the storage was full');
  await page.evaluate(() => { window.storageFull = false; });
  const mark = log.lines.length;
  await hide(true);
  await log.waitFor(/Page hidden: the game pauses, its preferences are saved/, 5000, mark);
  await log.waitFor(/local storage took the values again/, 1000, mark);
  if (!familyOrder(await storedPrefs(page))[1]) throw new Failure('the kept values were not written after space came back');
  if (errorsOf(log).length) throw new Failure('the page logged errors:\n  ' + errorsOf(log).join('\n  '));
  console.log('a full storage warned once (' + warned[0].replace(/^\[\w+\] /, '') +
              '); the values were kept and written by the first save after space came back');
}

// ---- benchmarks (figures, not checks) ----

const TICKS = 100;  // clock ticks a second in /proc (USER_HZ)
const SETTLE_MS = 30000;  // a loaded page's one-off work is done by then

// The CPU ticks used so far by the browser and each process it started, by process id, with
// each one's kind (browser, renderer, gpu-process, utility...).
function browserTicks(rootPid) {
  const procs = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync('/proc/' + name + '/stat', 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      procs.set(Number(name), {parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12])});
    } catch (e) { /* gone meanwhile */ }
  }
  const ticks = new Map();
  for (const [pid, p] of procs) {
    for (let at = pid, hops = 0; at > 1 && hops < 64; at = (procs.get(at) || {parent: 0}).parent, hops++) {
      if (at === rootPid) {
        let kind = 'browser';
        try {
          kind = (/--type=([\w-]+)/.exec(fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8')) || [0, kind])[1];
        } catch (e) { /* gone meanwhile */ }
        ticks.set(pid, {ticks: p.ticks, kind: kind});
        break;
      }
    }
  }
  return ticks;
}

// The CPU the browser's processes use over `seconds`: ticks counted, percent of one core and
// the ticks of each kind of process (a process that ends meanwhile counts nothing; one that
// starts, all it used).
async function cpuUse(browser, seconds) {
  const pid = browser.process().pid;
  const from = browserTicks(pid), start = Date.now();
  await sleep(seconds * 1000);
  const to = browserTicks(pid), elapsed = (Date.now() - start) / 1000;
  let used = 0;
  const kinds = {};
  for (const [p, {ticks, kind}] of to) {
    const spent = Math.max(0, ticks - ((from.get(p) || {ticks: 0}).ticks));
    used += spent;
    if (spent > 0) kinds[kind] = (kinds[kind] || 0) + spent;
  }
  return {ticks: used, percent: 100 * used / TICKS / elapsed, kinds: kinds};
}

// The median run of `runs` windows of `seconds` each, and every run's percent.
async function idleCpu(browser, seconds, runs) {
  const all = [];
  for (let i = 0; i < runs; i++) all.push(await cpuUse(browser, seconds));
  const sorted = [...all].sort((a, b) => a.percent - b.percent);
  return {median: sorted[Math.floor((sorted.length - 1) / 2)], runs: all};
}

const describeIdle = (idle) => idle.median.percent.toFixed(2) + ' %' +
    (idle.runs.length > 1 ? ' (median of ' + idle.runs.map((r) => r.percent.toFixed(2)).join(', ') + ')' : '') +
    ' [' + idle.median.ticks + ' ticks' +
    Object.entries(idle.median.kinds).sort((a, b) => b[1] - a[1]).map(([k, n]) => ', ' + k + ' ' + n).join('') + ']';

// When the game's canvas is first drawn on, in ms after the navigation began.
function watchFirstDraw(page) {
  return page.evaluateOnNewDocument(() => {
    const fillRect = CanvasRenderingContext2D.prototype.fillRect;
    CanvasRenderingContext2D.prototype.fillRect = function (...args) {
      if (!window.sopaFirstDraw && this.canvas && this.canvas.id === 'game') window.sopaFirstDraw = performance.now();
      return fillRect.apply(this, args);
    };
  });
}

// A board at rest draws its clock's second on the page's patch, not on the whole canvas: the
// patch ticks on screen, and laid back onto the canvas it shows the very same pixels.
async function clockOnPatch(page) {
  const area = await page.evaluate(() => SopaGlue.drawing().patch);
  if (!area) throw new Failure('a board at rest drew its clock on the whole canvas, not on the patch');
  const [left, ratio] = await page.evaluate(() => [SopaGlue.canvas().getBoundingClientRect().left,
                                                   window.devicePixelRatio]);
  const clip = {x: left + area.x / ratio, y: area.y / ratio, width: area.w / ratio, height: area.h / ratio};
  const shot = () => page.screenshot({clip});
  const before = await shot();
  await sleep(1100);
  if ((await shot()).equals(before)) throw new Failure('the clock on the patch stood still for a second');
  // A tick between the two pictures makes them differ: tried again.
  for (let i = 0; i < 5; i++) {
    const onPatch = await shot();
    await page.evaluate(() => SopaGlue.flushPatch());
    if ((await shot()).equals(onPatch)) return area;
    await sleep(1300);  // the next second makes a new patch
  }
  throw new Failure('the patch showed other pixels than the canvas under it once laid back onto it');
}

async function benchmarks(browser, base) {
  const REST = idleSeconds;
  // A static page, then the game with a board at rest and its clock running.
  let page = await browser.newPage();
  await page.setContent('<!doctype html><html><body><h1>A static page</h1><p>Nothing moves here.</p></body></html>');
  await sleep(5000);  // what the earlier pages left (closing, collecting) settles first
  const still = await idleCpu(browser, REST, idleRuns);
  await page.close();

  const context = await browser.createBrowserContext();
  page = await context.newPage();
  await page.setViewport(PHONE);
  const log = new Console(page);
  const bytes = new Map();
  page.on('response', (response) => {
    const length = Number(response.headers()['content-length'] || 0);
    if (response.url().startsWith(base.replace(/index\.html$/, ''))) bytes.set(response.url(), length);
  });
  await page.goto(base, {waitUntil: 'load'});
  const loadedAt = Date.now();
  const board = await waitForBoard(page, 0, 60000);
  const loaded = [...bytes.values()].reduce((a, b) => a + b, 0);
  const files = bytes.size;
  await sleep(800);
  await touchDrag(page, board.words[0].cells);  // the clock starts with the first drag
  await log.waitFor(/\b1\/\d+$/, 10000);
  // A fresh page's first half minute holds work done once: the browser compiles the game's
  // hot code anew and stores it in its code cache, the worker caches the files. The page at
  // rest is measured after that.
  await sleep(Math.max(2000, SETTLE_MS - (Date.now() - loadedAt)));
  const frameCounts = () => page.evaluate(() => ({...JSON.parse(Module.ccall('sopa_frame_stats', 'string', ['number'], [0])),
                                                   on: SopaGlue.drawing().frames}));
  const framesBefore = await frameCounts();
  const resting = await idleCpu(browser, REST, idleRuns);
  const framesAfter = await frameCounts();
  const area = await clockOnPatch(page);
  await context.close();
  const ratio = resting.median.percent / Math.max(still.median.percent, 100 / TICKS / REST);  // at least a tick
  console.log('benchmark, idle CPU over ' + REST + ' s windows: a board at rest with its clock running costs ' +
              describeIdle(resting) + ' of a core, a static page ' + describeIdle(still) + ' (' + ratio.toFixed(1) +
              'x; target at most 2x); ' + (framesAfter.frames - framesBefore.frames) + ' frames run, ' +
              (framesAfter.drawn - framesBefore.drawn) + ' drawn in ' + idleRuns * REST + ' s (' +
              (framesAfter.on.patch - framesBefore.on.patch) + ' on the ' + area.w + 'x' + area.h + ' patch, ' +
              (framesAfter.on.canvas - framesBefore.on.canvas) + ' on the canvas)');
  console.log('benchmark, page size: ' + files + ' files, ' + (loaded / 1024).toFixed(0) +
              ' KB as served (gzip where taken; target at most 700 KB)');

  // The first frame over a slow network, with an empty cache.
  const slow = await browser.createBrowserContext();
  page = await slow.newPage();
  await page.setViewport(PHONE);
  await watchFirstDraw(page);
  await page.emulateNetworkConditions({download: 10e6 / 8, upload: 10e6 / 8, latency: 40});
  await page.goto(base, {waitUntil: 'load'});
  await page.waitForFunction(() => window.sopaFirstDraw > 0, {timeout: 60000, polling: 20});
  const first = await page.evaluate(() => window.sopaFirstDraw);
  await slow.close();
  console.log('benchmark, first frame: drawn ' + (first / 1000).toFixed(2) +
              ' s after the navigation began at 10 Mbit/s with 40 ms latency (target at most 1.2 s)');
}

// Two touches, each a press and a lift on one point.
async function tap(page, [x, y]) {
  await page.touchscreen.touchStart(x, y);
  await sleep(60);
  await page.touchscreen.touchEnd();
  await sleep(120);
}

async function taps(context, base) {
  const page = await context.newPage();
  await page.setViewport({width: 415, height: 922, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  const log = new Console(page);
  await page.goto(base, {waitUntil: 'load'});
  let s = await waitForBoard(page, 0, 60000);
  await sleep(800);
  const word = s.words[0];
  let mark = log.lines.length;
  await tap(page, word.cells[0]);
  await page.screenshot({path: path.join(outDir, 'web-tap-marked.png')});
  await tap(page, word.cells[word.cells.length - 1]);
  await log.waitFor(/\b1\/\d+$/, 10000, mark);
  console.log('found ' + word.text + ' with two touches');

  // An arrow gives the board the focus with its cursor on the top left letter.
  const typed = s.words[1];
  mark = log.lines.length;
  await page.keyboard.press('ArrowLeft');
  let at = [0, 0];
  for (const [n, key] of [[0, 'Space'], [typed.names.length - 1, 'Enter']]) {
    const [row, column] = typed.names[n].split('-').map(Number);
    const moves = [[row - at[0], 'ArrowDown', 'ArrowUp'], [column - at[1], 'ArrowRight', 'ArrowLeft']];
    for (const [count, more, less] of moves)
      for (let i = 0; i < Math.abs(count); i++) await page.keyboard.press(count > 0 ? more : less);
    at = [row, column];
    if (n === 0) await page.screenshot({path: path.join(outDir, 'web-cursor.png')});
    await page.keyboard.press(key);
  }
  await log.waitFor(/\b2\/\d+$/, 10000, mark);
  console.log('found ' + typed.text + ' with the keyboard');

  // A page at rest asks for no frames, and its clock stands still until input comes: a tap
  // then is still a tap (its press is timed from when it came).
  const rested = s.words[2];
  await sleep(1500);
  mark = log.lines.length;
  await tap(page, rested.cells[0]);
  await sleep(1100);
  await tap(page, rested.cells[rested.cells.length - 1]);
  await log.waitFor(/\b3\/\d+$/, 10000, mark);
  console.log('found ' + rested.text + ' with two touches on a page at rest');

  const button = s.buttons && s.buttons.Size15x15;
  if (!button) throw new Failure('no Size15x15 button on the board');
  await page.mouse.click(button[0], button[1]);
  s = await waitForBoard(page, 15, 30000);
  await sleep(1200);
  // The same jitter on every run: up to 8 pixels each way, never the cell's centre itself.
  let seed = 7;
  const jitter = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return (seed / 2147483648) * 16 - 8;
  };
  mark = log.lines.length;
  for (const w of s.words) {
    for (const [x, y] of [w.cells[0], w.cells[w.cells.length - 1]]) await tap(page, [x + jitter(), y + jitter()]);
  }
  const all = s.words.length;
  await log.waitFor(new RegExp('\\b' + all + '/' + all + '$'), 10000, mark);
  console.log('found all ' + all + ' words of a 15x15 board in a 415x922 window with taps jittered up to 8 px');
  const errors = log.lines.filter((l) => /^\[(error|pageerror)\]/i.test(l));
  if (errors.length) throw new Failure('the page logged errors:\n  ' + errors.join('\n  '));
  await page.close();
}

async function pictures(context, base) {
  fs.mkdirSync(shotsDir, {recursive: true});
  for (const [name, viewport] of [['web-phone', PHONE], ['web-tablet', TABLET]]) {
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(base, {waitUntil: 'load'});
    await waitForBoard(page, 0, 60000);
    await sleep(1200);
    await page.screenshot({path: path.join(shotsDir, name + '.png')});
    console.log('saved ' + path.join(shotsDir, name + '.png'));
    await page.close();
  }
}

// The checks, in the order their lines are printed. They are independent pages and are played
// at the same time, each in a browser context of its own and on an origin of its own (a server
// on a port of its own; newBuild serves its own copy of the page), so that none sees another's
// local storage, service worker or caches. `pictures` only with --screenshots.
const SECTIONS = [
  {name: 'run', play: run},
  {name: 'familiesBoard', play: familiesBoard},
  {name: 'adsAndOffline', play: adsAndOffline},
  {name: 'newBuild', play: newBuild, servesItself: true},
  {name: 'notch', play: notch},
  {name: 'fullStorage', play: fullStorage},
  {name: 'badCases', play: badCases},
  {name: 'taps', play: taps},
  {name: 'pictures', play: pictures, onlyWithScreenshots: true},
];

// Plays the sections at the same time and prints each one's lines, in the sections' order,
// as soon as it and those before it are done; then how long each took. Every section is
// played to its end; a failed one's message follows its lines, and the check fails with the
// names of all that failed.
async function playSections(browser, sections) {
  const ports = await freePorts(sections.length);
  const starting = await Promise.allSettled(sections.map((s, i) => (s.servesItself ? null : serve(ports[i]))));
  const servers = starting.filter((s) => s.status === 'fulfilled' && s.value).map((s) => s.value);
  const started = Date.now();
  try {
    const refused = starting.find((s) => s.status === 'rejected');
    if (refused) throw refused.reason;
    const results = sections.map((section, i) => {
      const lines = [];
      const base = 'http://127.0.0.1:' + ports[i] + '/index.html';
      // A browser context of its own: its pages' storage, service worker and caches, and its
      // own window (of the pages of one context only the last opened is visible and drawn).
      const play = async () => {
        const context = await browser.createBrowserContext();
        try {
          await section.play(context, base);
        } finally {
          await context.close();
        }
      };
      return sectionLines.run(lines, play)
          .then(() => null, (error) => error)
          .then((error) => ({section, lines, error, seconds: (Date.now() - started) / 1000}));
    });
    const failed = [];
    for (const result of results) {
      const {section, lines, error} = await result;
      for (const line of lines) print(line);
      if (error) {
        failed.push(section.name);
        console.error('FAILED in ' + section.name + ': ' +
                      (error instanceof Failure ? error.message : error.stack || error));
      }
    }
    const times = await Promise.all(results);
    print('sections played at the same time, done after: ' +
          times.map((r) => r.section.name + ' ' + r.seconds.toFixed(0) + ' s').join(', '));
    if (failed.length) throw new Failure('the web check failed in ' + failed.join(', '));
  } finally {
    for (const server of servers) server.kill();
  }
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Failure('no page in ' + pageDir);
  fs.mkdirSync(outDir, {recursive: true});
  const port = await freePort();
  const server = await serve(port);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sopa-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  let browser = null;
  try {
    browser = await puppeteer.launch({executablePath: browserPath, headless: true, args: flags, timeout: 60000});
    const base = 'http://127.0.0.1:' + port + '/index.html';
    const sections = SECTIONS.filter((s) => (s.onlyWithScreenshots ? shotsDir : !benchOnly));
    if (sections.length) await playSections(browser, sections);
    // The figures alone, once every other page has closed: they measure the browser's CPU.
    const benchStart = Date.now();
    await benchmarks(browser, base);
    console.log('benchmarks done after ' + ((Date.now() - benchStart) / 1000).toFixed(0) + ' s');
    console.log(benchOnly ? 'web benchmarks done' : 'web check passed');
  } finally {
    if (browser) await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error('FAILED: ' + (error instanceof Failure ? error.message : error.stack || error));
  process.exit(1);
});
