// The web page's size and speed, measured in the system's headless Chromium
// (run by hand, not by the tests):
//   tools/build-web.sh build-web/site && (cd tests/web && npm ci)
//   VOLTAQ_WEB_PAGE=build-web/site node bench/web_page_bench.mjs
// Prints the compressed size of each file, the time from navigation to the
// first frame, the time from a key's keydown to its echo on the canvas, and
// the processor time of a tab that waits for a key.
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { openBrowser, openPage, settings, settle } from '../tests/web/harness.mjs';

const kLoads = 15;
const kKeys = 40;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

const config = settings();

console.log('size (bytes)            raw     gzip -9   brotli');
let totals = [0, 0, 0];
for (const name of (await readdir(config.page)).sort()) {
  const bytes = await readFile(join(config.page, name));
  const sizes = [
    bytes.length,
    gzipSync(bytes, { level: 9 }).length,
    brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  ];
  totals = totals.map((total, i) => total + sizes[i]);
  console.log(`  ${name.padEnd(22)} ${sizes.map((size) => String(size).padStart(8)).join(' ')}`);
}
console.log(`  ${'total'.padEnd(22)} ${totals.map((size) => String(size).padStart(8)).join(' ')}` +
  `   (${(totals[1] / 1024).toFixed(1)} KiB gzip)`);

const session = await openBrowser(config);
try {
  // A fresh context each time, so that nothing comes from the cache.
  const firstFrames = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await session.browser.newContext();
    const page = await context.newPage();
    await page.goto(session.server.url);
    await settle(page);
    firstFrames.push(await page.evaluate(() => VoltaqPage.state().firstFrameMs));
    await context.close();
  }
  console.log(`first frame after navigation: median ${median(firstFrames).toFixed(1)} ms, ` +
    `slowest ${Math.max(...firstFrames).toFixed(1)} ms (${kLoads} loads, no cache)`);

  const page = await openPage(session);
  await page.keyboard.press('Enter');
  await settle(page);
  await page.evaluate(() => document.addEventListener('keydown', () => { window.keyDownAt = performance.now(); }, true));
  const echoes = [];
  for (let i = 0; i < kKeys; ++i) {
    await page.keyboard.press(i % 2 ? 'Backspace' : '5');
    await settle(page);
    echoes.push(await page.evaluate(() => VoltaqPage.state().lastFrameMs - window.keyDownAt));
  }
  console.log(`key to echo on the canvas: median ${median(echoes).toFixed(2)} ms, ` +
    `95th percentile ${percentile(echoes, 0.95).toFixed(2)} ms (${kKeys} keys; a frame is 16.7 ms)`);

  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const start = await taskSeconds();
  await page.waitForTimeout(2000);
  console.log(`waiting for a key: ${((await taskSeconds() - start) * 1000).toFixed(1)} ms of tasks in 2 s`);
} finally {
  await session.close();
}
