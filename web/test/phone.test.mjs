// The page on a phone and the page's controls, in a real browser against the native programs of
// the same build: the screen whole in view above the on-screen keyboard, taps as key presses,
// and the keyboard back with the program after every control.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import * as web from './harness.mjs';

let server;
before(async () => {
  server = await web.serve();
});
after(() => server.close());

const withBrowser = web.withBrowser;

const phone = (width, height) => ({width, height, isMobile: true, hasTouch: true});
const box = (page, selector) => page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
const tap = (page, code) => page.tap(`#keyboard [data-code="${code}"]`);

describe('the page on a phone', {skip: !web.built && 'no web build'}, () => {
  for (const [name, viewport] of [['portrait', phone(390, 844)], ['landscape', phone(844, 390)]]) {
    test(`in ${name} the whole screen is in view and the keyboard clear of it`, () => withBrowser(async (browser) => {
      const page = await web.openPage(browser, server, 'zq2', {viewport});
      const screen = await box(page, '#screen'), keyboard = await box(page, '#keyboard');
      assert.ok(screen.left >= 0 && screen.right <= viewport.width && screen.top >= 0 &&
        screen.bottom <= viewport.height, JSON.stringify(screen));
      assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.02, JSON.stringify(screen));
      const apart = keyboard.top >= screen.bottom || keyboard.left >= screen.right;
      assert.ok(keyboard.height > 0 && apart, JSON.stringify({screen, keyboard}));
      assert.ok(keyboard.right <= viewport.width && keyboard.bottom <= viewport.height, JSON.stringify(keyboard));
    }));
  }

  test('taps on the on-screen keys give the native screen after the same keys', () => withBrowser(async (browser) => {
    const page = await web.openPage(browser, server, 'zq2', {viewport: phone(390, 844)});
    await tap(page, 'ArrowRight');
    await tap(page, 'ArrowRight');
    await web.untilSame(page, web.runNative('zq2', 'Right Right').shot);
    await tap(page, 'Enter');
    await tap(page, 'Lang1');
    for (const code of ['KeyG', 'KeyK', 'KeyS']) await tap(page, code);
    await web.untilSame(page, web.runNative('zq2', 'Right Right Enter Hangul "gks"').shot);
  }));

  test('Alt latches until the next key, which is typed with it held', () => withBrowser(async (browser) => {
    const page = await web.openPage(browser, server, 'zq2', {viewport: phone(390, 844)});
    await tap(page, 'AltLeft');
    assert.equal(await page.$eval('[data-code="AltLeft"]', (e) => e.getAttribute('aria-pressed')), 'true');
    await tap(page, 'KeyX');
    await web.ended(page);
    assert.equal(await page.evaluate(() => window.zqPage.exitStatus), 0);
  }));

  test('every key stands for its KeyboardEvent.code, the letters with their jamo', () => withBrowser(async (browser) => {
    const page = await web.openPage(browser, server, 'zq2', {viewport: phone(390, 844)});
    const codes = await page.$$eval('#keyboard [data-code]', (keys) => keys.map((k) => k.dataset.code));
    for (const code of ['Escape', 'F1', 'F10', 'Tab', 'Backspace', 'Enter', 'ArrowUp', 'Home', 'End', 'PageUp',
      'PageDown', 'Insert', 'Delete', 'ShiftLeft', 'ControlLeft', 'AltLeft', 'Space', 'Lang1', 'Digit0', 'KeyZ']) {
      assert.ok(codes.includes(code), code);
    }
    assert.equal(await page.$eval('[data-code="KeyR"] small', (e) => e.textContent), 'ㄱ');
  }));
});

describe("the page's controls", {skip: !web.built && 'no web build'}, () => {
  test('after every control the keyboard is with the screen again', () => withBrowser(async (browser) => {
    const page = await web.openPage(browser, server, 'zq2');
    const focused = () => page.evaluate(() => document.activeElement.id);
    for (const control of ['#hangul', '#hangul', '#keys', '#keys', '#shot', '#volume', '#keyboard [data-code="F1"]',
      '#keyboard [data-code="Escape"]']) {
      if (control === '#keyboard [data-code="F1"]') await page.click('#keys');
      await page.click(control);
      assert.equal(await focused(), 'screen', control);
    }
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('label.button')]);
    await chooser.cancel();
    await page.waitForFunction(() => document.activeElement.id === 'screen');
  }));

  test('keys typed right after a click on Full screen reach the program', () => withBrowser(async (browser) => {
    const page = await web.openPage(browser, server, 'zq2');
    await page.click('#fullscreen');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await web.untilSame(page, web.runNative('zq2', 'Right Right').shot);
  }));
});
