// The browser's own codecs for the image files: deflate for a PNG's data, frame decoding for a
// GIF's (every frame where the browser has ImageDecoder, else the first).
async function collect(stream, limit) {
  const parts = [];
  let size = 0;
  for (const reader = stream.getReader(); ;) {
    const {done, value} = await reader.read();
    if (done) break;
    size += value.length;
    if (size > limit) {
      await reader.cancel();
      break;
    }
    parts.push(value);
  }
  const out = new Uint8Array(Math.min(size, limit));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

const through = (bytes, transform) => new Blob([bytes]).stream().pipeThrough(transform);

// The zlib stream inflated, never past `limit` bytes (more than that is no part of the image).
export function inflate(bytes, limit) {
  return collect(through(bytes, new DecompressionStream('deflate')), limit).catch(() => {
    throw new Error('damaged PNG image: its image data does not inflate');
  });
}

export const deflate = (bytes) => collect(through(bytes, new CompressionStream('deflate')), Infinity);

// A drawn frame's RGBA pixels, as the file gave them (no colour management, no premultiplying).
function pixels(drawable, width, height) {
  const context = new OffscreenCanvas(width, height).getContext('2d', {willReadFrequently: true});
  context.drawImage(drawable, 0, 0);
  return context.getImageData(0, 0, width, height).data;
}

// The GIF's frames as the screen shows them after each, one after the other: {rgba, count, all}.
export async function gifFrames(bytes, width, height) {
  const plain = {colorSpaceConversion: 'none', premultiplyAlpha: 'none'};
  if (!('ImageDecoder' in window)) {
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/gif'}), plain);
    return {rgba: pixels(bitmap, width, height), count: 1, all: false};
  }
  const decoder = new window.ImageDecoder({data: bytes, type: 'image/gif', ...plain});
  await decoder.tracks.ready;
  const count = decoder.tracks.selectedTrack.frameCount;
  const rgba = new Uint8Array(width * height * 4 * count);
  for (let i = 0; i < count; ++i) {
    const {image} = await decoder.decode({frameIndex: i});
    rgba.set(pixels(image, width, height), i * width * height * 4);
    image.close();
  }
  decoder.close();
  return {rgba, count, all: true};
}
