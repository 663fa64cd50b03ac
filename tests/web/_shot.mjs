import { openBrowser, settle, typeScript } from './harness.mjs';
const session = await openBrowser({ page: process.env.VOLTAQ_WEB_PAGE, chromium: '/usr/bin/chromium' });
const [w, h, dpr, touch, keys, out, kb] = process.argv.slice(2);
const context = await session.browser.newContext({ viewport: { width: +w, height: +h }, deviceScaleFactor: +dpr, hasTouch: touch === '1', isMobile: touch === '1' });
const page = await context.newPage();
page.on('console', (m) => console.log('console', m.type(), m.text()));
page.on('pageerror', (e) => console.log('pageerror', e.message));
await page.goto(session.server.url);
await settle(page);
await typeScript(page, (keys || '').replaceAll('\\n', '\n'));
if (kb) { await page.setViewportSize({ width: +w, height: +h - +kb }); await page.waitForTimeout(200); }
console.log(await page.evaluate(() => [matchMedia('(pointer: coarse)').matches, document.getElementById('screen').className, JSON.stringify(document.getElementById('screen').getBoundingClientRect()), document.getElementById('turn').hidden]));
await page.screenshot({ path: out });
await session.close();
