// The web page's figures for the README: start-up to the first frame, the CPU of all of the
// browser's processes while the editor waits at its main menu and while the slide show is paused
// (against a page that only changes one element at the editor's blink), and key-to-frame latency.
// Run after scripts/web.sh:
//   cd web && node bench/measure.mjs
import {readFileSync, readdirSync} from 'node:fs';
import {setTimeout as sleep} from 'node:timers/promises';

import * as web from '../test/harness.mjs';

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

// Percent of one core over `seconds`, all processes together and the dearest kinds.
async function cpuOver(browser, seconds) {
  await sleep(2000);
  const before = browserCpu(browser.process().pid);
  await sleep(seconds * 1000);
  const after = browserCpu(browser.process().pid);
  const percent = Object.fromEntries(Object.entries(after).map(([k, v]) => [k, (v - (before[k] || 0)) / seconds * 100]));
  const all = Object.values(percent).reduce((a, b) => a + b, 0);
  const kinds = Object.entries(percent).filter(([, v]) => v >= 0.05).map(([k, v]) => `${k} ${v.toFixed(2)}`);
  return `${all.toFixed(2)} % of a core (${kinds.join(', ')})`;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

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

// Each in a browser of its own, the page alone in it, clicked once (so its audio has started).
async function idle(server, what, program, keys) {
  const browser = await web.launch();
  try {
    const page = await web.open(browser, server, program);
    await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
    await page.click('#screen');
    for (const key of keys) await page.keyboard.press(key);
    console.log(`${what} over 20 s: ${await cpuOver(browser, 20)}`);
    return page;
  } finally {
    await web.close(browser);
  }
}

async function blinkReference() {
  const browser = await web.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 640, height: 480});
    await page.setContent('<body style="margin:0"><div id="d" style="width:20px;height:300px"></div><script>' +
      'let k = 0; setInterval(() => { d.style.background = (k ^= 1) ? "red" : "blue"; }, 150);</script>');
    console.log(`reference, a page changing one element every 150 ms: ${await cpuOver(browser, 20)}`);
  } finally {
    await web.close(browser);
  }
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

const server = await web.serve();
try {
  const browser = await web.launch();
  try {
    await startUp(browser, server);
    await keyToFrame(browser, server);
  } finally {
    await web.close(browser);
  }
  await idle(server, 'the editor at its main menu', 'zq2', []);
  await idle(server, 'the slide show paused', 'zq2demo', ['Pause']);
  await blinkReference();
} finally {
  server.close();
}
