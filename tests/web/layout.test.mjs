// The picture at every size: exact and sharp at one device pixel a screen
// pixel or more, smoothed below so that no pixel column or row is lost; on
// a touch screen the key bar under it, the keys of the bar reaching the line
// editor, and the cursor's row in view with the bar and a phone's keyboard
// taking their room. The desktop page has neither bar nor hint.
//   VOLTAQ_WEB_PAGE=OUTDIR VOLTAQ_BINARY=build/voltaquintessence node --test layout.test.mjs
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  canvasPicture, nativeRun, openBrowser, openDevice, pageState, pictureDifference, settings, settle, shownPicture,
  typeScript,
} from './harness.mjs';

const config = settings();
let session;

before(async () => { session = await openBrowser(config); });
after(async () => { await session.close(); });

const kPeriod = 5;  // one lit line, then four dark ones

// Shows lines of lit pixels, every kPeriod-th column (or row) from `phase`,
// on a 640x200 screen, through the page's own drawing; returns which lines
// are lit.
async function showLines(page, along, phase) {
  return page.evaluate(({ along, phase, period }) => {
    const width = 640;
    const heap = new Uint8Array(width * 200 * 4);
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < width; ++x) {
        const at = (y * width + x) * 4;
        const lit = (along === 'columns' ? x : y) % period === phase;
        heap[at] = heap[at + 1] = heap[at + 2] = lit ? 255 : 0;
        heap[at + 3] = 255;
      }
    }
    VoltaqPage.present(heap, 0, width, 1, 25, false, null);
  }, { along, phase, period: kPeriod });
}

// Where each pixel line of the screen lands among the device pixels of the
// shown picture: for each line, the brightest device line within a device
// pixel of its place; and the runs of lit device lines, one per lit screen
// line when nothing is merged or lost.
function lineProfile(shown, along, lines) {
  const brightest = along === 'columns' ? shown.columns : shown.rows;
  const start = along === 'columns' ? shown.box.x : shown.box.y;
  const scale = (along === 'columns' ? shown.box.width : shown.box.height) / lines;
  const perLine = [];
  for (let line = 0; line < lines; ++line) {
    const from = Math.max(0, Math.floor(start + line * scale) - 1);
    const to = Math.min(brightest.length - 1, Math.ceil(start + (line + 1) * scale));
    let best = 0;
    for (let a = from; a <= to; ++a) best = Math.max(best, brightest[a]);
    perLine.push(best);
  }
  let runs = 0;
  for (let a = 0; a < brightest.length; ++a) if (brightest[a] >= 128 && (a === 0 || brightest[a - 1] < 128)) runs += 1;
  return { perLine, runs, pure: shown.pure };
}

describe('every size legible', () => {
  // ratio: device pixels a CSS pixel. sharp: at least one device pixel a
  // screen pixel both ways at the 640-pixel page.
  const viewports = [
    { name: 'phone portrait, ratio 1', width: 390, height: 844, ratio: 1, touch: true, sharp: false, fillsWidth: true },
    { name: 'phone portrait, ratio 2', width: 390, height: 844, ratio: 2, touch: true, sharp: true, fillsWidth: true },
    { name: 'phone portrait, ratio 3', width: 390, height: 844, ratio: 3, touch: true, sharp: true, fillsWidth: true },
    { name: 'small phone portrait', width: 333, height: 777, ratio: 1, touch: true, sharp: false, fillsWidth: true },
    { name: 'phone landscape, ratio 1', width: 844, height: 390, ratio: 1, touch: true, sharp: false },
    { name: 'phone landscape, ratio 2', width: 844, height: 390, ratio: 2, touch: true, sharp: true },
    { name: 'phone landscape, ratio 3', width: 844, height: 390, ratio: 3, touch: true, sharp: true },
    { name: 'tablet', width: 768, height: 1024, ratio: 2, touch: true, sharp: true, fillsWidth: true },
    { name: 'desktop', width: 1280, height: 800, ratio: 1, sharp: true },
    { name: 'small desktop window', width: 500, height: 400, ratio: 1, sharp: false },
  ];
  for (const viewport of viewports) {
    test(viewport.name, async () => {
      const page = await openDevice(session, viewport);
      // The title page first: the canvas holds the headless screenshot.
      const native = await nativeRun(config.binary, '');
      assert.equal(pictureDifference(await canvasPicture(page), native), '');
      if (viewport.fillsWidth) {
        await showLines(page, 'columns', 0);
        const width = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
        assert.equal(width, viewport.width, 'an 80-column page fills the width in portrait');
      }
      for (const along of ['columns', 'rows']) {
        const lines = along === 'columns' ? 640 : 200;
        for (let phase = 0; phase < kPeriod; ++phase) {
          await showLines(page, along, phase);
          const smooth = await page.evaluate(() => document.getElementById('screen').classList.contains('smooth'));
          assert.equal(smooth, !viewport.sharp, 'smoothed exactly when below one device pixel a screen pixel');
          const profile = lineProfile(await shownPicture(page), along, lines);
          const lit = Math.ceil((lines - phase) / kPeriod);
          const lost = [];
          for (let line = phase; line < lines; line += kPeriod) if (profile.perLine[line] < 48) lost.push(line);
          assert.deepEqual(lost, [], `lit ${along} not visible (from ${phase} every ${kPeriod})`);
          if (viewport.sharp) {
            assert.ok(profile.pure, 'sharp: every device pixel fully lit or fully dark');
            assert.equal(profile.runs, lit, `sharp: each lit ${along.slice(0, -1)} shown, none merged`);
          }
        }
      }
      assert.deepEqual(page.problems, []);
      await page.closeAll();
    });
  }
});
