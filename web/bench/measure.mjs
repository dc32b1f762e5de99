// The web page's figures for the README: start-up to the first frame, key-to-frame latency, and
// the CPU of all of the browser's processes while the editor waits at its main menu, while the
// slide show is paused and while it plays, against the browser's own floor: an empty page, and a
// page that changes one pixel of a canvas at the pace of the editor's blink.
// Run after scripts/web.sh (ROUNDS: how many runs of each figure, the median shown):
//   cd web && node bench/measure.mjs [ROUNDS]
import {readFileSync, readdirSync} from 'node:fs';
import {setTimeout as sleep} from 'node:timers/promises';

import * as web from '../test/harness.mjs';

const rounds = Number(process.argv[2] || 1);
// The first seconds of a program (from 2 s after the click) include the browser's one-off
// optimizing of its busiest code; the figure at rest is taken after them.
const kStartS = 2, kWarmUpS = 20, kSettleS = 40, kMeasureS = 20;

// CPU seconds (user + system) of the browser and every process under it, by kind of process.
function browserCpu(root) {
  const processes = new Map();
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const kind = (/--utility-sub-type=([\w.]+)/.exec(command) || /--type=([\w-]+)/.exec(command) || [0, 'browser'])[1];
      processes.set(Number(pid), {parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), kind});
    } catch {
      // the process went away meanwhile
    }
  }
  const byKind = {};
  const walk = (pid) => {
    const p = processes.get(pid);
    if (!p) return;
    byKind[p.kind] = (byKind[p.kind] || 0) + p.ticks / 100;
    for (const [child, q] of processes) if (q.parent === pid) walk(child);
  };
  walk(root);
  return byKind;
}

// Percent of one core over `seconds`, all processes together ('all') and by kind.
async function cpuOver(browser, seconds) {
  const before = browserCpu(browser.process().pid);
  await sleep(seconds * 1000);
  const after = browserCpu(browser.process().pid);
  const percent = Object.fromEntries(Object.entries(after).map(([k, v]) => [k, (v - (before[k] || 0)) / seconds * 100]));
  percent.all = Object.values(percent).reduce((a, b) => a + b, 0);
  return percent;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const load = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

// The medians of several runs' figures, the dearest kinds of process named.
function cpuLine(runs) {
  const all = runs.map((r) => r.all);
  const kinds = [...new Set(runs.flatMap(Object.keys))].filter((k) => k !== 'all')
    .map((k) => [k, median(runs.map((r) => r[k] || 0))]).filter(([, v]) => v >= 0.05)
    .sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${v.toFixed(2)}`);
  return `${median(all).toFixed(2)} % of a core (${kinds.join(', ')}; runs ${all.map((v) => v.toFixed(2)).join(' ')})`;
}

async function startUp(browser, server) {
  const starts = [];
  for (let i = 0; i < 5; ++i) {
    const page = await web.open(browser, server, 'zq2');
    await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
    starts.push(await page.evaluate(() => window.zqPage.firstFrameMs));
    await page.close();
  }
  console.log(`start-up to the first frame: median ${median(starts).toFixed(0)} ms of ${starts.map(Math.round)}`);
}

async function keyToFrame(browser, server) {
  const page = await web.open(browser, server, 'zq2');
  await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
  await page.focus('#screen');
  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    await sleep(300);
  }
  const latencies = await page.evaluate(() => window.zqPage.keyToFrameMs);
  console.log(`key to frame: median ${median(latencies).toFixed(1)} ms, most ${Math.max(...latencies).toFixed(1)} ms ` +
    `(${latencies.length} keys)`);
}

// One run of a program in a browser of its own, clicked once (so that its audio has started):
// its first seconds, then its rest, with the program's wake-ups and frames a second.
async function programRun(server, program, keys) {
  const browser = await web.launch();
  try {
    const page = await web.clicked(browser, server, program);
    for (const key of keys) await page.keyboard.press(key);
    await sleep(kStartS * 1000);
    const warm = await cpuOver(browser, kWarmUpS);
    await sleep(kSettleS * 1000);
    await web.recordWaits(page);
    const rest = await cpuOver(browser, kMeasureS);
    const {events, woken} = await web.waits(page);
    return {warm, rest, woken: woken / kMeasureS, frames: events.filter((e) => e === 'frame').length / kMeasureS};
  } finally {
    await web.close(browser);
  }
}

async function program(server, what, name, keys) {
  const runs = [];
  for (let i = 0; i < rounds; ++i) runs.push(await programRun(server, name, keys));
  console.log(`${what}, its first ${kWarmUpS} s after ${kStartS}: ${cpuLine(runs.map((r) => r.warm))}`);
  console.log(`${what}, at rest: ${cpuLine(runs.map((r) => r.rest))}; ` +
    `${median(runs.map((r) => r.woken)).toFixed(1)} wake-ups and ${median(runs.map((r) => r.frames)).toFixed(1)} ` +
    `frames a second [load ${load()}]`);
}

// The browser's floor: pages of its own, each in a browser of its own.
const kBlinkMs = 150;
const kReferences = {
  'an empty page': '<body></body>',
  ...Object.fromEntries(['', ', desynchronized: true'].map((options) => [
    `a page changing one pixel of a 640x480 canvas every ${kBlinkMs} ms (${options ? 'desynchronized' : 'plain'})`,
    '<body style="margin:0"><canvas id="c" width="640" height="480"></canvas><script>' +
    `const context = c.getContext("2d", {alpha: false${options}}); const pixel = new ImageData(1, 1); let k = 0;` +
    'setInterval(() => { pixel.data.fill((k ^= 1) * 255); pixel.data[3] = 255; context.putImageData(pixel, 10, 10); }, ' +
    `${kBlinkMs});</script>`])),
};

async function reference(what, html) {
  const runs = [];
  for (let i = 0; i < rounds; ++i) {
    const browser = await web.launch();
    try {
      const page = await browser.newPage();
      await page.setViewport({width: 640, height: 480});
      await page.setContent(html);
      await sleep(kStartS * 1000);
      runs.push(await cpuOver(browser, kMeasureS));
    } finally {
      await web.close(browser);
    }
  }
  console.log(`reference, ${what}: ${cpuLine(runs)} [load ${load()}]`);
}

const server = await web.serve();
try {
  const browser = await web.launch();
  try {
    await startUp(browser, server);
    await keyToFrame(browser, server);
  } finally {
    await web.close(browser);
  }
  await program(server, 'the editor at its main menu', 'zq2', []);
  await program(server, 'the slide show paused', 'zq2demo', ['Pause']);
  await program(server, 'the slide show playing', 'zq2demo', []);
  for (const [what, html] of Object.entries(kReferences)) await reference(what, html);
} finally {
  server.close();
}
