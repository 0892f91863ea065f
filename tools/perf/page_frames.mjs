// The page's longest frame over its first seconds (the splash with its jingle, then the first
// board with its letters' ripple), then over a drag across the board, the first sounds the
// browser lets play (after the first touch or click): as the page's own frame statistics
// report it (performance.now around each step, its draw list and its drawing).
// Usage: node tools/perf/page_frames.mjs PAGE_URL [SECONDS]   (SOPA_CHROMIUM: the browser)
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const [url, seconds = '6'] = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sopa-frames-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--user-data-dir=' + profile,
               '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: process.env.SOPA_CHROMIUM || '/usr/bin/chromium', headless: true,
                                        args: flags});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 1});
  await page.goto(url, {waitUntil: 'load'});
  // Read (and started over) every 100 ms, so the longest frame is placed in time too.
  const begin = Date.now();
  const watch = async (name, until) => {
  let frames = 0, longest = 0, at = 0;
  const peaks = [];
  while (Date.now() - begin < until * 1000) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    const read = await page.evaluate(
        () => (typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('sopa_frame_stats', 'string', ['number'], [1]) : '{}'));
    const stats = JSON.parse(read);
    if (!stats.frames) continue;
    frames += stats.frames;
    if (stats.maxMs > 10) peaks.push(stats.maxMs.toFixed(1) + ' ms at ' + ((Date.now() - begin) / 1000).toFixed(1) + ' s');
    if (stats.maxMs > longest) [longest, at] = [stats.maxMs, (Date.now() - begin) / 1000];
  }
  console.log(name + ': ' + frames + ' frames, longest ' + longest.toFixed(2) + ' ms (at ' + at.toFixed(1) +
              ' s); frames over 10 ms: ' + (peaks.join(', ') || 'none'));
  };
  await watch('start', Number(seconds));
  // A drag across the middle of the board: the drag's start, then its failure or success.
  const box = await page.evaluate(() => {
    const r = document.querySelector('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  const [x, y, w, h] = box;
  await page.mouse.move(x + w * 0.2, y + h * 0.5);
  await page.mouse.down();
  for (let i = 1; i <= 10; ++i) {
    await page.mouse.move(x + w * (0.2 + 0.06 * i), y + h * 0.5);
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  await page.mouse.up();
  await watch('drag', Number(seconds) + 2);
  console.log('sound: ' + JSON.stringify(await page.evaluate(() => SopaGlue.audio.facts())));
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
