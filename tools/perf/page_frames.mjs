// The page's longest frame over its first seconds (the splash with its jingle, then the first
// board with its letters' ripple: the first play of each), as the page's own frame statistics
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
  await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
  const stats = JSON.parse(await page.evaluate(() => Module.ccall('sopa_frame_stats', 'string', ['number'], [0])));
  console.log('page: ' + stats.frames + ' frames in ' + seconds + ' s, ' + stats.drawn + ' drawn, mean ' +
              stats.meanMs.toFixed(2) + ' ms, longest ' + stats.maxMs.toFixed(2) + ' ms');
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
