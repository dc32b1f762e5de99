// The site without the network, in a real browser: once visited, the editor and the slide show
// start again with the network off, from the service worker's copy of this build.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import * as web from './harness.mjs';

let server;
before(async () => {
  server = await web.serve();
});
after(() => server.close());

describe('offline', {skip: !web.built && 'no web build'}, () => {
  test('after one visit the editor and the slide show start with the network off', async () => {
    const browser = await web.launch();
    try {
      const page = await web.openPage(browser, server, 'index');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.setOfflineMode(true);
      for (const program of ['zq2', 'zq2demo']) {
        await page.goto(`${server.url}${program}.html`);
        await web.until(page, () => window.zqPage.firstFrameMs !== null, `${program}'s first frame offline`);
      }
      await page.reload();
      await web.until(page, () => window.zqPage.firstFrameMs !== null, 'the first frame after a reload offline');
      const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
      assert.equal(manifest.display, 'standalone');
      assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'));
    } finally {
      await web.close(browser);
    }
  });

  test('no page of the site asks for a file the site does not have', async () => {
    const browser = await web.launch();
    try {
      const page = await browser.newPage();
      const missing = [];
      page.on('response', (r) => r.status() >= 400 && missing.push(r.url()));
      for (const name of ['index', 'zq2', 'zq2demo']) {
        await page.goto(`${server.url}${name}.html`, {waitUntil: 'networkidle0'});
      }
      assert.deepEqual(missing, []);
    } finally {
      await web.close(browser);
    }
  });
});
