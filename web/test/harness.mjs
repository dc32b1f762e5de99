// What the browser tests share: the site served from this machine, Debian's Chromium through
// the DevTools protocol, the native programs of the same build, and screen comparisons.
import {spawnSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve} from 'node:path';
import puppeteer from 'puppeteer-core';

const root = resolve(import.meta.dirname, '../..');
export const site = process.env.ZQ_SITE || join(root, 'build-web/site');
export const nativeDist = process.env.ZQ_NATIVE_DIST || join(root, 'build-web/native/dist');
export const built = existsSync(join(site, 'zq2.wasm')) && existsSync(join(nativeDist, 'zq2'));

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

// The site on a port of the loopback interface.
export async function serve() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path === '/' ? 'index.html' : path);
    if (!file.startsWith(site) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream'});
    response.end(readFileSync(file));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

// A headless Chromium with a profile of its own, removed when it closes.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'zq-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.ZQ_CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args});
  browser.profile = profile;
  return browser;
}

export async function close(browser) {
  await browser.close();
  rmSync(browser.profile, {recursive: true, force: true, maxRetries: 5});
}

// A browser of its own for `use`: its drive C: starts empty.
export async function withBrowser(use) {
  const browser = await launch();
  try {
    await use(browser);
  } finally {
    await close(browser);
  }
}

// A program's page at scale 1, the canvas alone at the top left; `keys` runs it on that script.
export async function open(browser, server, program, keys) {
  const page = await browser.newPage();
  await page.setViewport({width: 640, height: 480});
  const query = new URLSearchParams({scale: '1', embed: '1'});
  if (keys !== undefined) query.set('keys', keys);
  await page.goto(`${server.url}${program}.html?${query}`);
  return page;
}

// Waits until the page says what `check` looks for (the page's window.zqPage), `check` given `args`.
export async function until(page, check, what, ...args) {
  try {
    await page.waitForFunction(check, {timeout: 60000, polling: 50}, ...args);
  } catch (error) {
    const state = await page.evaluate(() => JSON.stringify(window.zqPage));
    throw new Error(`the page never came to ${what}: ${state}`);
  }
}
// Waits until the canvas shows the PNG.
// Waits until the canvas shows the PNG, looking once a frame for at most `frames` frames.
export async function untilSame(page, png, frames = 1200) {
  let last = null;
  for (let i = 0; i < frames; ++i) {
    last = await compare(page, png);
    if (last.differing === 0) return;
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
  }
  throw new Error(`the canvas never showed the picture: ${JSON.stringify(last)}`);
}
export const ended = (page) => until(page, () => window.zqPage.state === 'ended' && !window.zqPage.syncing,
  'the end of the program');

// Runs a native program of the build headless on `keys` in a directory of its own (holding
// `files`), and gives its screenshot at the end and the files it left.
export function runNative(program, keys, files = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'zq-native-'));
  try {
    // Drive C: as the page has it: the programs' own files and the sample pictures.
    for (const name of readdirSync(nativeDist).filter((n) => /\.(ZQ2|ZQT|DFT)$/.test(n))) {
      copyFileSync(join(nativeDist, name), join(dir, name));
    }
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
    const shot = join(dir, '.end.png');
    const env = {PATH: process.env.PATH, PC_KEYS: keys, PC_SHOT: shot, PC_DRIVE_C: dir};
    const run = spawnSync(join(nativeDist, program), [], {cwd: dir, env, timeout: 120000});
    const left = {};
    for (const name of readdirSync(dir)) if (!name.startsWith('.')) left[name] = readFileSync(join(dir, name));
    return {status: run.status, shot: readFileSync(shot), out: run.stdout.toString(), files: left};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// How many pixels of the page's canvas differ from the PNG (within the rectangle, when given),
// and the first of them.
export async function compare(page, png, rect = {x: 0, y: 0, w: 640, h: 480}) {
  return page.evaluate(async (base64, r) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
      {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    const other = new OffscreenCanvas(640, 480).getContext('2d');
    other.drawImage(bitmap, 0, 0);
    const want = other.getImageData(r.x, r.y, r.w, r.h).data;
    const have = document.getElementById('screen').getContext('2d').getImageData(r.x, r.y, r.w, r.h).data;
    let differing = 0, first = null;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] === have[i] && want[i + 1] === have[i + 1] && want[i + 2] === have[i + 2]) continue;
      if (!first) {
        const p = i / 4;
        first = {x: r.x + (p % r.w), y: r.y + Math.floor(p / r.w), page: [...have.slice(i, i + 3)],
          native: [...want.slice(i, i + 3)]};
      }
      ++differing;
    }
    return {differing, first};
  }, Buffer.from(png).toString('base64'), rect);
}

// A program's page as a person opens it, the whole page in a window of `viewport` (a phone's with
// touch: {width, height, isMobile: true, hasTouch: true}); `keys` runs it on that script.
export async function openPage(browser, server, program, {viewport = {width: 1280, height: 720}, keys} = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const query = keys === undefined ? '' : `?${new URLSearchParams({keys})}`;
  await page.goto(`${server.url}${program}.html${query}`);
  if (program !== 'index') await until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
  return page;
}

// zq2tool of the same build in a directory of its own holding `files`: its status, its message
// and the files it left there.
export function zq2tool(args, files = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'zq-tool-'));
  try {
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
    const run = spawnSync(join(nativeDist, 'zq2tool'), args, {cwd: dir, env: {PATH: process.env.PATH}});
    const left = {};
    for (const name of readdirSync(dir)) left[name] = readFileSync(join(dir, name));
    return {status: run.status, err: run.stderr.toString(), files: left};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The shipped picture file of that name, as the page puts it on C:.
export const shippedFile = (name) => readFileSync(join(nativeDist, name));

// Files dropped on the page as a person drops them from a file manager ({name: bytes}); true when
// the page kept the browser from opening or saving them itself.
export function drop(page, files) {
  const given = Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes).toString('base64')]);
  return page.evaluate((list) => {
    const data = new DataTransfer();
    for (const [name, base64] of list) data.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
    const event = new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true});
    document.getElementById('drive').dispatchEvent(event);
    return event.defaultPrevented;
  }, given);
}

// Waits until the page's notice holds `text`, and gives the notice.
export async function untilNotice(page, text) {
  try {
    await page.waitForFunction((t) => document.getElementById('notice').textContent.includes(t), {timeout: 60000}, text);
  } catch {
    throw new Error(`the notice never said "${text}": ${await page.$eval('#notice', (e) => e.textContent)}`);
  }
  return page.$eval('#notice', (e) => e.textContent);
}

// A file of drive C: in the page, or null.
export async function driveFile(page, name) {
  const bytes = await page.evaluate((n) => {
    const path = `/c/${n}`;
    return Module.FS.analyzePath(path).exists ? Array.from(Module.FS.readFile(path)) : null;
  }, name);
  return bytes && Buffer.from(bytes);
}

// The page's downloads, into a directory of their own: `next()` waits for the next one and gives
// its name and bytes.
export async function downloads(page) {
  const dir = mkdtempSync(join(tmpdir(), 'zq-downloads-'));
  const session = await page.browser().target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
  const ready = [], waiting = [];
  const names = new Map();
  session.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
  session.on('Browser.downloadProgress', (e) => {
    if (e.state !== 'completed') return;
    const done = {name: names.get(e.guid), bytes: readFileSync(join(dir, e.guid))};
    if (waiting.length) waiting.shift()(done);
    else ready.push(done);
  });
  return {
    next: () => (ready.length ? Promise.resolve(ready.shift()) : new Promise((resolve) => waiting.push(resolve))),
    close: () => rmSync(dir, {recursive: true, force: true}),
  };
}

// From now on, what the program asks of the page, in the order it came: each wait as the
// milliseconds it asked for (2147483647: until input), each frame sent to the canvas as 'frame';
// `woken` counts the waits that ended. `waits(page)` gives them.
export function recordWaits(page) {
  return page.evaluate(() => {
    const calls = Module.zqPage, sleep = calls.sleep, present = calls.present;
    const record = {events: [], woken: 0};
    window.zqWaits = record;
    calls.sleep = (ms) => {
      record.events.push(ms);
      return sleep(ms).then(() => {
        ++record.woken;
      });
    };
    calls.present = (...band) => {
      record.events.push('frame');
      present(...band);
    };
  });
}
export const waits = (page) => page.evaluate(() => window.zqWaits);

// The program's page at scale 1, clicked (so that its audio has started), running and drawn.
export async function clicked(browser, server, program) {
  const page = await open(browser, server, program);
  await until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
  await page.click('#screen');
  return page;
}
