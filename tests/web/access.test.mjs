// The page for a screen reader: what changed on the screen and the prompt
// are announced at each question, as the headless trace reports them; the
// field is labelled with the prompt; the picture is an image described by
// the screen's text; and axe-core finds nothing to object to, the quick
// answers open included.
//   VOLTAQ_WEB_PAGE=OUTDIR VOLTAQ_BINARY=build/voltaquintessence node --test access.test.mjs
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  askQuickly, expectedAnnouncements, keyActions, nativeTrace, openBrowser, openDevice, openPage, pageState, settings,
  settle, typeAction, typeScript,
} from './harness.mjs';

const config = settings();
const sessions = fileURLToPath(new URL('../sessions/', import.meta.url));
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
let session;

before(async () => { session = await openBrowser(config); });
after(async () => { await session.close(); });

// Types `script` a key at a time and collects the live region's text at
// each new announcement, the title page's included.
async function announcementsOf(page, script) {
  const heard = [];
  let count = 0;
  const listen = async () => {
    const { spoken } = await pageState(page);
    if (spoken === count) return;
    assert.equal(spoken, count + 1, 'one announcement a wait');
    count = spoken;
    heard.push(await page.textContent('#spoken'));
  };
  await listen();
  for (const action of keyActions(script)) {
    await typeAction(page, action);
    await settle(page);
    await listen();
  }
  return heard;
}

describe('the live region', () => {
  const cases = [
    { name: 'menus, a wrong choice and a resistor result', file: 'resistor_results.keys' },
    { name: "an Ohm's-law session", file: 'ohms_law.keys' },
    { name: 'a refused answer: Redo from start', script: '\nabc\n' },
    { name: 'the information page and the closing page', file: 'info_and_quit.keys' },
    { name: 'a page that scrolls', file: 'scrolling.keys' },
    { name: '*Break*', script: '\n12<C-c>' },
  ];
  for (const { name, file, script } of cases) {
    test(`after each wait it holds the changed rows and the prompt: ${name}`, async () => {
      const keys = file ? await readFile(sessions + file, 'utf8') : script;
      const reports = await nativeTrace(config.binary, keys);
      const page = await openPage(session);
      const heard = await announcementsOf(page, keys);
      const waits = reports.filter((report) => !report.ended);
      assert.ok(heard.length >= waits.length - 1 && heard.length <= waits.length,
        `${heard.length} announcements, ${waits.length} waits`);
      assert.deepEqual(heard, expectedAnnouncements(waits).slice(0, heard.length));
      await page.close();
    });
  }

  test('the field is labelled with the prompt, the picture is an image described by the screen', async () => {
    const page = await openPage(session);
    await typeScript(page, '\n');
    const [menu] = (await nativeTrace(config.binary, '\n')).slice(-1);
    const prompt = expectedAnnouncements([menu])[0].split('\n').pop();
    assert.equal(await page.getAttribute('#keys', 'aria-label'), prompt);
    const picture = page.getByRole('img', { name: "The program's screen" });
    assert.equal(await picture.count(), 1);
    const described = await page.evaluate(() => {
      const id = document.getElementById('screen').getAttribute('aria-describedby');
      return document.getElementById(id).textContent;
    });
    const text = menu.rows.map((row) => row.replace(/^ +| +$/g, '')).filter((row) => row !== '').join('\n');
    assert.equal(described, text);
    await page.close();
  });
});

describe('axe-core', () => {
  async function violations(page) {
    await page.addScriptTag({ path: axePath });
    const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
    return result.violations.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target).join(' ')}`);
  }

  const cases = [
    { name: 'the title page', script: '' },
    { name: 'a menu', script: '\n' },
    { name: 'a result', script: '\n3\n1\n12\n4\n' },
    { name: 'the end notice', script: '\n4\n\n', ended: true },
    { name: 'the printable sheet', script: '\n2\n2\n\n' },
    { name: 'the quick answers open, with a long answer', script: '\n', quick: 'help colours' },
    { name: 'the quick answers open, with a refusal', script: '\n', quick: 'smd 96G' },
  ];
  for (const { name, script, ended, quick } of cases) {
    const devices = [
      { name: 'desktop', width: 1024, height: 768 },
      { name: 'phone', width: 390, height: 844, ratio: 2, touch: true },
    ];
    for (const device of devices) {
      test(`no violations: ${name}, ${device.name}`, async () => {
        const page = await openDevice(session, device);
        await typeScript(page, script);
        if (ended) assert.equal((await pageState(page)).running, false);
        if (quick) await askQuickly(page, quick);
        assert.deepEqual(await violations(page), []);
        await page.closeAll();
      });
    }
  }
});
