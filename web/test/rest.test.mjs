// The page at rest in a real browser: the program wakes only when its screen changes or input
// comes, and the audio path sleeps while the speaker is silent. Counted, never timed.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import * as web from './harness.mjs';

const kUntilInput = 2147483647;

let server;
before(async () => {
  server = await web.serve();
});
after(() => server.close());

// Lets the browser draw `count` frames of its own, the page's program meanwhile left alone.
const browserFrames = (page, count) => page.evaluate((n) => new Promise((done) => {
  const next = () => (--n > 0 ? requestAnimationFrame(next) : done());
  requestAnimationFrame(next);
}), count);

describe('the page at rest', {skip: !web.built && 'no web build'}, () => {
  test("at the editor's main menu each wake-up draws the focus frame's next phase, and nothing else wakes it",
    () => web.withBrowser(async (browser) => {
      const page = await web.clicked(browser, server, 'zq2');
      await web.recordWaits(page);
      await web.until(page, () => window.zqWaits.woken >= 13, 'thirteen wake-ups');
      const {events} = await web.waits(page);
      // The wait that was running when the count began ends first: its frame comes first.
      const phases = events.slice(0, 24);
      for (let i = 0; i < phases.length; i += 2) {
        assert.equal(phases[i], 'frame', `event ${i} of ${JSON.stringify(phases)}`);
        assert.ok(phases[i + 1] > 100 && phases[i + 1] <= 150, `a wait for the rest of the phase: ${phases[i + 1]}`);
      }
    }));

  test('the slide show paused sleeps until a key comes, and goes on with it', () => web.withBrowser(async (browser) => {
    const page = await web.clicked(browser, server, 'zq2demo');
    await web.recordWaits(page);
    await page.keyboard.press('Pause');
    await web.until(page, (forever) => window.zqWaits.events.includes(forever), 'the wait of the pause', kUntilInput);
    const paused = await web.waits(page);
    await browserFrames(page, 30);
    assert.deepEqual(await web.waits(page), paused, 'nothing woke the program, nothing was drawn');
    assert.equal(paused.events.at(-1), kUntilInput);

    await page.keyboard.press('Space');
    await web.until(page, (from) => window.zqWaits.events.slice(from).includes('frame'), 'a frame after the pause',
      paused.events.length);
  }));

  test('the audio path is suspended while the speaker is silent and runs while it sounds', () =>
    web.withBrowser(async (browser) => {
      const page = await web.open(browser, server, 'zq2');
      await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
      // The page makes its audio context at the first click: what the page asks of it is kept.
      await page.evaluate(() => {
        window.zqAudio = [];
        for (const name of ['resume', 'suspend']) {
          const real = AudioContext.prototype[name];
          AudioContext.prototype[name] = function (...args) {
            window.zqAudio.push(name);
            window.zqContext = this;
            return real.apply(this, args);
          };
        }
      });
      await page.click('#screen');
      await web.until(page, () => window.zqContext && window.zqContext.state === 'suspended', 'the silent speaker');
      // Esc at the main menu is refused with a beep.
      await page.keyboard.press('Escape');
      await web.until(page, () => window.zqAudio.includes('resume'), 'the beep');
      await web.until(page, () => window.zqAudio.at(-1) === 'suspend' && window.zqContext.state === 'suspended',
        'silence after the beep');
      assert.deepEqual(await page.evaluate(() => window.zqAudio), ['suspend', 'resume', 'suspend']);
    }));
});
