// The web page's figures for the README: start-up to the first frame, the renderer's CPU while
// the editor waits at its main menu, and key-to-frame latency. Run after scripts/web.sh:
//   cd web && node bench/measure.mjs
import {readFileSync, readdirSync} from 'node:fs';
import {setTimeout as sleep} from 'node:timers/promises';

import * as web from '../test/harness.mjs';

// CPU seconds (user + system) of the browser's renderer processes.
function rendererCpu() {
  let ticks = 0;
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // the process went away meanwhile
    }
  }
  return ticks / 100;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await web.serve();
const browser = await web.launch();
try {
  const starts = [];
  for (let i = 0; i < 5; ++i) {
    const page = await web.open(browser, server, 'zq2');
    await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
    starts.push(await page.evaluate(() => window.zqPage.firstFrameMs));
    await page.close();
  }
  console.log(`start-up to the first frame: median ${median(starts).toFixed(0)} ms of ${starts.map(Math.round)}`);

  const page = await web.open(browser, server, 'zq2');
  await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
  await page.focus('#screen');
  await sleep(2000);
  const before = rendererCpu();
  await sleep(10000);
  const percent = (rendererCpu() - before) / 10 * 100;
  console.log(`renderer CPU at the main menu over 10 s: ${percent.toFixed(2)} % of a core`);

  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    await sleep(300);
  }
  const latencies = await page.evaluate(() => window.zqPage.keyToFrameMs);
  console.log(`key to frame: median ${median(latencies).toFixed(1)} ms, most ${Math.max(...latencies).toFixed(1)} ms ` +
    `(${latencies.length} keys)`);
} finally {
  await web.close(browser);
  server.close();
}
