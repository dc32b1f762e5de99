// Files in and out of the page, in a real browser against the native zq2tool of the same build:
// drops, downloads under their own names, PNG and GIF images to picture files and back, and the
// notice of what was written.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {deflateSync} from 'node:zlib';

import * as web from './harness.mjs';

let server;
before(async () => {
  server = await web.serve();
});
after(() => server.close());

const withPage = (use) => web.withBrowser(async (browser) => use(await web.openPage(browser, server, 'zq2')));

// A PNG file of the test's own: RGBA pixels (width x height) written as the given colour type and
// depth, interlaced or not.
function png(width, height, rgba, {type = 6, depth = 8, interlaced = false} = {}) {
  const chunk = (name, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length);
    head.write(name, 4, 'latin1');
    let crc = 0xFFFFFFFF;
    for (const byte of Buffer.concat([head.subarray(4), body])) {
      crc ^= byte;
      for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320 ^ (crc >>> 1) : crc >>> 1;
    }
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE((crc ^ 0xFFFFFFFF) >>> 0);
    return Buffer.concat([head, body, tail]);
  };
  const channels = {0: 1, 2: 3, 6: 4}[type];
  const passes = interlaced ? [[0, 0, 8, 8], [4, 0, 8, 8], [0, 4, 4, 8], [2, 0, 4, 4], [0, 2, 2, 4], [1, 0, 2, 2], [0, 1, 1, 2]]
    : [[0, 0, 1, 1]];
  const rows = [];
  for (const [x0, y0, dx, dy] of passes) {
    for (let y = y0; y < height; y += dy) {
      const samples = [];
      for (let x = x0; x < width; x += dx) {
        const p = rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 4);
        const values = type === 0 ? [p[0]] : [...p].slice(0, channels);
        for (const v of values) samples.push(depth === 16 ? [v, 0x55] : [v >> (8 - depth)]);
      }
      if (samples.length === 0) continue;
      const bits = samples.flat();
      const row = Buffer.alloc(1 + Math.ceil(samples.length * (depth === 16 ? 16 : depth) / 8));
      row[0] = 1;  // the Sub filter, so that unfiltering is tried
      if (depth >= 8) {
        Buffer.from(bits).copy(row, 1);
      } else {
        bits.forEach((v, i) => { row[1 + Math.floor(i * depth / 8)] |= v << (8 - depth - (i * depth) % 8); });
      }
      const bpp = Math.max(1, channels * (depth === 16 ? 2 : depth / 8) | 0);
      for (let i = row.length - 1; i > bpp; --i) row[i] = (row[i] - row[i - bpp]) & 0xFF;
      rows.push(row);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([depth, type, 0, 0, interlaced ? 1 : 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}

// A 16x8 picture of colours near the Turbo-C ones, some of it see-through.
function foreignPixels() {
  const rgba = new Uint8Array(16 * 8 * 4);
  for (let i = 0; i < 16 * 8; ++i) {
    rgba.set([(i * 37) & 0xFF, (i * 91) & 0xFF, (i * 53) & 0xFF, i % 7 === 0 ? 40 : 255], i * 4);
  }
  return rgba;
}

// Answers the page's question for the picture size.
async function answerSize(page, size) {
  await page.waitForSelector('#ask[open]');
  await page.$eval('#ask input', (field, value) => { field.value = value; }, size);
  await page.click('#ask button[value="ok"]');
}

describe('files in and out', {skip: !web.built && 'no web build'}, () => {
  test('a dropped file goes on C: as it is, and the browser neither opens nor saves it', () => withPage(async (page) => {
    const bytes = Buffer.from([1, 2, 3, 0, 255]);
    assert.equal(await web.drop(page, {'한글': bytes}), true);
    assert.match(await web.untilNotice(page, '한글'), /put on C:: 한글 \(5 bytes\)/);
    assert.deepEqual(await web.driveFile(page, '한글'), bytes);
  }));

  test('a file the program keeps for itself is refused, with the reason', () => withPage(async (page) => {
    await web.drop(page, {'zq2.zqt': Buffer.from('x')});
    assert.match(await web.untilNotice(page, 'zq2.zqt'), /was not put on C:/);
    assert.notDeepEqual(await web.driveFile(page, 'ZQ2.ZQT'), Buffer.from('x'));
  }));

  test('downloads keep the name of the DOS file exactly', () => withPage(async (page) => {
    const got = await web.downloads(page);
    try {
      await web.drop(page, {'한글': Buffer.from('pictures'), 'NOTE.TXT': Buffer.from('a note')});
      await web.untilNotice(page, 'NOTE.TXT');
      for (const name of ['한글', 'NOTE.TXT', 'GAME_BUB.ZQ2']) {
        await page.click(`#files li[data-name="${name}"] a`);
        const file = await got.next();
        assert.equal(file.name, name);
        assert.deepEqual(file.bytes, await web.driveFile(page, name));
      }
    } finally {
      got.close();
    }
  }));

  test("a picture file's PNG sheet is read back by zq2tool to the file native export gives", () =>
    withPage(async (page) => {
      const got = await web.downloads(page);
      try {
        await page.waitForSelector('#files li[data-name="GAME_BUB.ZQ2"] a[title*="PNG"]');
        await page.click('#files li[data-name="GAME_BUB.ZQ2"] a[title*="PNG"]');
        const sheet = await got.next();
        assert.equal(sheet.name, 'GAME_BUB.png');
        const native = web.zq2tool(['export', 'GAME_BUB.ZQ2', 'native.png'], {'GAME_BUB.ZQ2': web.shippedFile('GAME_BUB.ZQ2')});
        const fromPage = web.zq2tool(['import', 'page.png', 'OUT.ZQ2', '--size', '40x40'], {'page.png': sheet.bytes});
        const fromNative = web.zq2tool(['import', 'n.png', 'OUT.ZQ2', '--size', '40x40'], {'n.png': native.files['native.png']});
        assert.equal(fromPage.status, 0, fromPage.err);
        assert.deepEqual(fromPage.files['OUT.ZQ2'], fromNative.files['OUT.ZQ2']);
        // The page reads its own sheet back to the same file too.
        await web.drop(page, {'again.png': sheet.bytes});
        await web.untilNotice(page, 'again.ZQ2');
        assert.deepEqual(await web.driveFile(page, 'again.ZQ2'), fromNative.files['OUT.ZQ2']);
      } finally {
        got.close();
      }
    }));

});

describe('images in and out', {skip: !web.built && 'no web build'}, () => {
  // An export's image gives back the picture file it was made from, as zq2tool import does.
  const exports = [
    {name: 'a sheet', args: ['export', 'IN.ZQ2', 'made.png', '--columns', '5', '--scale', '2'], file: 'made.png'},
    {name: 'a sheet in the MS-Windows colours', args: ['export', 'IN.ZQ2', 'made.png', '--palette', 'win'],
      file: 'made.png'},
    {name: 'an animated GIF', args: ['gif', 'IN.ZQ2', 'made.gif', '--scale', '3', '--from', '2', '--to', '7'],
      file: 'made.gif'},
  ];
  for (const c of exports) {
    test(`${c.name} made by zq2tool becomes the picture file it was made from`, () => withPage(async (page) => {
      const made = web.zq2tool(c.args, {'IN.ZQ2': web.shippedFile('GAME_BUB.ZQ2')}).files[c.file];
      const native = web.zq2tool(['import', c.file, 'OUT.ZQ2', '--size', '40x40'], {[c.file]: made});
      assert.equal(native.status, 0, native.err);
      await web.drop(page, {[c.file]: made});
      assert.match(await web.untilNotice(page, 'made.ZQ2'), /put on C:: made\.\w+ → made\.ZQ2/);
      assert.deepEqual(await web.driveFile(page, 'made.ZQ2'), native.files['OUT.ZQ2']);
    }));
  }

  // Any other image is cut and mapped to the size asked, as zq2tool import --size does.
  const foreign = [
    {name: 'a true-colour PNG with alpha', kind: {type: 6}, size: '4x4'},
    {name: 'an interlaced RGB PNG of 16-bit samples', kind: {type: 2, depth: 16, interlaced: true}, size: '8x4'},
    {name: 'a grey PNG of 2-bit samples', kind: {type: 0, depth: 2}, size: '16x8'},
  ];
  for (const c of foreign) {
    test(`${c.name} is cut into pictures of the size asked, as zq2tool import does`, () => withPage(async (page) => {
      const image = png(16, 8, foreignPixels(), c.kind);
      const native = web.zq2tool(['import', 'x.png', 'OUT.ZQ2', '--size', c.size], {'x.png': image});
      assert.equal(native.status, 0, native.err);
      await web.drop(page, {'foreign.png': image});
      await answerSize(page, c.size);
      await web.untilNotice(page, 'foreign.ZQ2');
      assert.deepEqual(await web.driveFile(page, 'foreign.ZQ2'), native.files['OUT.ZQ2']);
    }));
  }

  test('a GIF where the browser decodes no frames but the first gives that one and says so', async () => {
    const browser = await web.launch();
    try {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => { delete window.ImageDecoder; });
      await page.goto(`${server.url}zq2.html`);
      await web.until(page, () => window.zqPage.firstFrameMs !== null, 'its first frame');
      const made = web.zq2tool(['gif', 'IN.ZQ2', 'walk.gif', '--to', '3'], {'IN.ZQ2': web.shippedFile('GAME_BUB.ZQ2')});
      await web.drop(page, {'walk.gif': made.files['walk.gif']});
      assert.match(await web.untilNotice(page, 'walk.ZQ2'), /its first frame only/);
      const one = web.zq2tool(['gif', 'IN.ZQ2', 'one.gif', '--to', '1'], {'IN.ZQ2': web.shippedFile('GAME_BUB.ZQ2')});
      const native = web.zq2tool(['import', 'one.gif', 'OUT.ZQ2', '--size', '40x40'], {'one.gif': one.files['one.gif']});
      assert.deepEqual(await web.driveFile(page, 'walk.ZQ2'), native.files['OUT.ZQ2']);
    } finally {
      await web.close(browser);
    }
  });

  test('a damaged image is refused and the notice says why', () => withPage(async (page) => {
    const image = png(16, 8, foreignPixels());
    await web.drop(page, {'cut.png': image.subarray(0, image.length - 20)});
    assert.match(await web.untilNotice(page, 'cut.png'), /was not put on C:: damaged PNG image/);
    assert.equal(await web.driveFile(page, 'cut.ZQ2'), null);
  }));

  test('replacing a file of C: asks first, and No keeps it', () => withPage(async (page) => {
    await web.drop(page, {'game_bub.zq2': Buffer.from('not pictures')});
    await page.waitForSelector('#ask[open]');
    await page.click('#ask button[value="cancel"]');
    assert.match(await web.untilNotice(page, 'GAME_BUB.ZQ2'), /kept as it was/);
    assert.deepEqual(await web.driveFile(page, 'GAME_BUB.ZQ2'), web.shippedFile('GAME_BUB.ZQ2'));
  }));
});

describe('the notice', {skip: !web.built && 'no web build'}, () => {
  test('says the name and size of a file the editor saved, where it shows without scrolling', async () => {
    const browser = await web.launch();
    try {
      const save = 'Enter "GAME_BUB.ZQ2" Enter Right Enter Enter z Enter Esc Right Enter';
      const page = await web.openPage(browser, server, 'zq2', {keys: save});
      await web.ended(page);
      const saved = await web.driveFile(page, 'GAME_BUB.ZQ2');
      const text = await web.untilNotice(page, 'GAME_BUB.ZQ2');
      assert.match(text, new RegExp(`C:에 썼습니다: GAME_BUB\\.ZQ2 \\(${saved.length.toLocaleString('en')} 바이트\\)`));
      assert.match(text, new RegExp(`written on C:: GAME_BUB\\.ZQ2 \\(${saved.length.toLocaleString('en')} bytes\\)`));
      const box = await page.$eval('#notice', (e) => e.getBoundingClientRect().toJSON());
      assert.ok(box.top >= 0 && box.bottom <= 720 && box.height > 0, JSON.stringify(box));
      assert.equal(await page.$eval('#notice', (e) => e.getAttribute('role')), 'status');
    } finally {
      await web.close(browser);
    }
  });
});
