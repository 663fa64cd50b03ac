// Renders the program's icon (packaging/voltaquintessence.svg) as the PNG
// icons of the web page's manifest, in the system's Chromium, and reduces
// them to a palette with pngquant (Debian's pngquant), a third of the bytes;
// run by hand when the icon changes:   node tests/web/render_icons.mjs
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const top = fileURLToPath(new URL('../../', import.meta.url));
const svg = await readFile(top + 'packaging/voltaquintessence.svg', 'utf8');
const browser = await chromium.launch({
  executablePath: process.env.VOLTAQ_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'],
});
try {
  for (const size of [192, 512]) {
    const page = await browser.newPage({ viewport: { width: size, height: size } });
    const source = 'data:image/svg+xml;base64,' + Buffer.from(svg).toString('base64');
    await page.setContent('<style>html,body{margin:0;background:transparent}</style>' +
      `<img width="${size}" height="${size}" src="${source}">`);
    await page.waitForFunction(() => document.images[0].complete);
    const file = `${top}web/icon-${size}.png`;
    await page.screenshot({ path: file, omitBackground: true });
    execFileSync('pngquant', ['--quality=70-95', '--speed', '1', '--strip', '--force', '--output', file, file]);
    await page.close();
  }
} finally {
  await browser.close();
}
