// The editor and the slide show in a real browser (Debian's headless Chromium), against the
// native programs of the same build run headless on the same key scripts.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import * as web from './harness.mjs';

// From the editor's main menu on its first item: load a file by name; into the picture boxes;
// from the boxes back to the menu and save; the special menu's DOS shell.
const load = (name) => `Enter "${name}" Enter `;
const boxes = 'Right Enter ';
const saveFromBoxes = 'Esc Right Enter ';
const dosShell = 'Left Enter Up Up Enter ';

let server;
before(async () => {
  server = await web.serve();
});
after(() => server.close());

const withBrowser = web.withBrowser;

// The page run on `keys` ends as the native program does, with the same screen (a program that
// ended on the text screen: the same text).
async function sameAsNative(program, keys, check = () => {}) {
  const native = web.runNative(program, keys);
  await withBrowser(async (browser) => {
    const page = await web.open(browser, server, program, keys);
    await web.ended(page);
    const state = await page.evaluate(() => window.zqPage);
    assert.equal(state.exitStatus, native.status);
    if (native.status === 124) {
      assert.deepEqual(await web.compare(page, native.shot), {differing: 0, first: null});
    } else {
      assert.deepEqual(state.messages, native.out.split('\n').filter((line) => line !== ''));
    }
    check(state);
  });
}

describe('the page shows what the native program shows', {skip: !web.built && 'no web build'}, () => {
  const cases = [
    {name: "the editor's first screen", program: 'zq2', keys: ''},
    {name: 'the main menu moved', program: 'zq2', keys: 'Right Right'},
    {name: 'a sample picture file in the picture boxes', program: 'zq2', keys: load('GAME_BUB.ZQ2') + boxes},
    {name: 'a picture edited in the boxes', program: 'zq2',
      keys: `${load('ICON_ETC.ZQ2')}${boxes}Right Down Enter z Right z Shift-Up x Enter`},
    {name: 'the help of the main menu', program: 'zq2', keys: 'F1'},
    {name: "the special menu's palette chooser", program: 'zq2', keys: 'Left Enter Up Up Up Enter'},
    {name: 'the end through Alt-X', program: 'zq2', keys: 'Right Alt-X'},
    {name: "the slide show's first scene", program: 'zq2demo', keys: ''},
    {name: "the slide show's logo scene", program: 'zq2demo', keys: 'Space wait:1500'},
    {name: 'the slide show ended by Esc', program: 'zq2demo', keys: 'Esc'},
  ];
  for (const c of cases) test(c.name, () => sameAsNative(c.program, c.keys));

  test('the DOS shell says in one line that the browser has none', () =>
    sameAsNative('zq2', dosShell, (state) => {
      assert.deepEqual(state.messages, ['zq2: the DOS shell is not available in the browser']);
    }));
});

describe('the page with a user', {skip: !web.built && 'no web build'}, () => {
  test('keys typed into the page move the main menu', () => withBrowser(async (browser) => {
    const page = await web.open(browser, server, 'zq2');
    await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
    await page.focus('#screen');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    // The focus frame blinks: the screen matches whenever the frame is on.
    await web.untilSame(page, web.runNative('zq2', 'Right Right').shot);
    await page.keyboard.down('AltLeft');
    await page.keyboard.press('KeyX');
    await page.keyboard.up('AltLeft');
    await web.ended(page);
    assert.equal(await page.evaluate(() => window.zqPage.exitStatus), 0);
  }));

  test("the page's Han/Eng button switches typing to Hangul", () => withBrowser(async (browser) => {
    const page = await web.open(browser, server, 'zq2');
    await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
    await page.focus('#screen');
    await page.keyboard.press('Enter');
    await web.untilSame(page, web.runNative('zq2', 'Enter').shot);
    await page.evaluate(() => document.getElementById('hangul').click());
    await page.keyboard.type('gks');
    await web.untilSame(page, web.runNative('zq2', 'Enter Hangul "gks"').shot);
  }));

  test('a picture drawn and saved is still on drive C: after the page is loaded again', () =>
    withBrowser(async (browser) => {
      const edit = 'Enter z Right Down z Shift-Right Right z Enter Right c ';
      const draw = load('GAME_BUB.ZQ2') + boxes + edit + saveFromBoxes;
      const drawn = web.runNative('zq2', draw);
      assert.notDeepEqual(drawn.files['GAME_BUB.ZQ2'], readFileSync(join(web.nativeDist, 'GAME_BUB.ZQ2')));
      const page = await web.open(browser, server, 'zq2', draw);
      await web.ended(page);
      const show = load('GAME_BUB.ZQ2') + boxes;
      await page.goto(`${server.url}zq2.html?scale=1&embed=1&keys=${encodeURIComponent(show)}`);
      await web.ended(page);
      const saved = await page.evaluate(() => Array.from(Module.FS.readFile('/c/GAME_BUB.ZQ2')));
      assert.deepEqual(Buffer.from(saved), drawn.files['GAME_BUB.ZQ2']);
      const shown = web.runNative('zq2', show, {'GAME_BUB.ZQ2': drawn.files['GAME_BUB.ZQ2']});
      assert.deepEqual(await web.compare(page, shown.shot), {differing: 0, first: null});
    }));
});
