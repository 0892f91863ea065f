// The page in a real browser: Debian's chromium, headless, driven by puppeteer-core.
//
// Serves build-web/page/ on 127.0.0.1 with Python's server and, at a phone's size with touch:
// 1. waits for the first board and reads it (and its word list) through the page's sopaTest;
// 2. drags a finger along the first word and expects it struck through and "1/N" logged;
// 3. hides and shows the page (a pause and a save), then reloads it and expects the stored
//    progress (the word families' order) kept;
// 4. picks the 15x15 board with a click and drags the mouse slowly over a word, reporting
//    the frame times the page measured (a figure, not a check);
// 5. opens the page over a broken stored entry (logged once, the game plays), over one
//    damaged by a NUL and a lone surrogate (every readable value kept), and in a browser
//    without WebAssembly (a clear message instead of the game);
// 6. in a 415x922 phone window, finds a word with two touches (its first letter, then its
//    last) and another with the keyboard (arrows, Space, Enter), then every word of a 15x15
//    board with taps jittered by up to 8 pixels.
// Screenshots land in the output folder (and, with --screenshots DIR, the phone and tablet
// pictures for the documentation in DIR).
//
// Usage: node tests/web/check.mjs --page build-web/page --out build-web/check [--screenshots DIR]
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const pageDir = path.resolve(option('--page', 'build-web/page'));
const outDir = path.resolve(option('--out', 'build-web/check'));
const shotsDir = option('--screenshots', '');
const browserPath = process.env.SOPA_CHROMIUM || '/usr/bin/chromium';
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const TABLET = {width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

class Failure extends Error {}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function serve(port) {
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', pageDir],
                       {stdio: 'ignore'});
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

async function run(browser, base) {
  const page = await browser.newPage();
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
  if (sound.state !== 'running' || sound.started === 0)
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
async function familiesBoard(browser, base) {
  const page = await browser.newPage();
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

async function badCases(browser, base) {
  // A stored entry that is not JSON: one error, then a board as on a first visit.
  let page = await browser.newPage();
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
  page = await browser.newPage();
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
  page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await page.goto(base, {waitUntil: 'load'});
  await sleep(300);
  const message = await page.$eval('#status', (e) => (e.hidden ? '' : e.textContent));
  if (!/WebAssembly/.test(message)) throw new Failure('without WebAssembly the page shows: "' + message + '"');
  await page.close();
  console.log('without WebAssembly the page says: "' + message + '"');
}

// Two touches, each a press and a lift on one point.
async function tap(page, [x, y]) {
  await page.touchscreen.touchStart(x, y);
  await sleep(60);
  await page.touchscreen.touchEnd();
  await sleep(120);
}

async function taps(browser, base) {
  const page = await browser.newPage();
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

async function pictures(browser, base) {
  fs.mkdirSync(shotsDir, {recursive: true});
  for (const [name, viewport] of [['web-phone', PHONE], ['web-tablet', TABLET]]) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(base, {waitUntil: 'load'});
    await waitForBoard(page, 0, 60000);
    await sleep(1200);
    await page.screenshot({path: path.join(shotsDir, name + '.png')});
    console.log('saved ' + path.join(shotsDir, name + '.png'));
    await page.close();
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
    await run(browser, base);
    await familiesBoard(browser, base);
    await badCases(browser, base);
    await taps(browser, base);
    if (shotsDir) await pictures(browser, base);
    console.log('web check passed');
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
