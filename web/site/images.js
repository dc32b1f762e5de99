// Images in and out of drive C:, by zq2tool's own code (zq2image, loaded when first needed)
// around the browser's codecs: a PNG or GIF becomes a picture file as `zq2tool import` makes
// it, and a picture file becomes the PNG sheet of `zq2tool export`.
import {deflate, gifFrames, inflate} from './codecs.js';

let loaded = null;
const tool = () => {
  if (!loaded) loaded = import('./zq2image.js').then((m) => m.default());
  return loaded;
};

const startsWith = (bytes, text) => [...text].every((c, i) => bytes[i] === c.charCodeAt(0));
export const isImage = (bytes) => startsWith(bytes, '\x89PNG') || startsWith(bytes, 'GIF');

function answer(result) {
  if (result.error !== undefined) throw new Error(result.error);
  return result;
}

// "WxH" as two numbers, or null.
function cellSize(text) {
  const match = /^(\d+)\s*[x×*]\s*(\d+)$/i.exec(text || '');
  return match ? [Number(match[1]), Number(match[2])] : null;
}

// The picture file's bytes of the image, and whether the browser gave all of a GIF's frames.
// An image that carries no note of zq2tool asks `askSize` for the picture size ("WxH").
export async function pictureFile(bytes, askSize) {
  const zq = await tool();
  const ask = async (cell) => {
    const size = cellSize(cell || await askSize());
    if (!size) throw new Error('no picture size given (WxH, such as 32x32)');
    return size;
  };
  if (startsWith(bytes, 'GIF')) {
    const layout = answer(zq.gifLayout(bytes));
    const [w, h] = await ask(layout.cell);
    const frames = await gifFrames(bytes, layout.width, layout.height);
    return {bytes: answer(zq.importGif(bytes, frames.rgba, frames.count, w, h)).bytes, allFrames: frames.all};
  }
  const layout = answer(zq.pngLayout(bytes));
  const [w, h] = await ask(layout.cell);
  const inflated = await inflate(layout.data, layout.inflatedSize);
  return {bytes: answer(zq.importPng(bytes, inflated, w, h)).bytes, allFrames: true};
}

// The PNG sheet of a picture file.
export async function sheetPng(bytes) {
  const zq = await tool();
  const sheet = answer(zq.sheetScanlines(bytes));
  return answer(zq.sheetPng(sheet.width, sheet.height, sheet.note, await deflate(sheet.scanlines))).bytes;
}

// Whether the file holds whole pictures that a sheet can show.
export async function holdsPictures(bytes) {
  const zq = await tool();
  return zq.holdsPictures(bytes);
}
