// The program's 640x480 screen on the page's canvas: scaled by whole factors where the page is
// large enough, down to the page's width where it is not, and in full screen on request.
export const kWidth = 640, kHeight = 480;

export function createScreen(canvas, {fixedScale, embed}) {
  const context = canvas.getContext('2d', {alpha: false});
  const listeners = {frame: () => {}};

  function available() {
    if (document.fullscreenElement) return {w: screen.width, h: screen.height};
    if (embed) return {w: innerWidth, h: innerHeight};
    const top = canvas.parentElement.getBoundingClientRect().top + scrollY;
    return {w: document.documentElement.clientWidth - 16, h: Math.max(kHeight, innerHeight - top - 8)};
  }
  function fit() {
    const box = available();
    const scale = fixedScale > 0 ? fixedScale : Math.max(1, Math.floor(Math.min(box.w / kWidth, box.h / kHeight)));
    canvas.style.width = `${kWidth * scale}px`;
    canvas.style.height = `${kHeight * scale}px`;
  }
  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    canvas.parentElement.requestFullscreen().then(() => {
      // In full screen the browser lets the page have Ctrl-W, Ctrl-T and the like as well.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
    }, () => {});
  }

  // Rows first .. first + count - 1 of the screen, as RGBA bytes.
  function present(rows, first, count) {
    const pixels = new Uint8ClampedArray(rows.buffer, rows.byteOffset, rows.length);
    context.putImageData(new ImageData(pixels, kWidth, count), 0, first);
    listeners.frame();
  }

  // The screen as a PNG file's bytes (640x480 RGBA pixels in, as the program's screenshot).
  function png(rgba) {
    const picture = document.createElement('canvas');
    picture.width = kWidth;
    picture.height = kHeight;
    picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), kWidth, kHeight), 0, 0);
    const text = atob(picture.toDataURL('image/png').split(',')[1]);
    return Uint8Array.from(text, (c) => c.charCodeAt(0));
  }

  return {present, png, toggleFullScreen, onFrame: (then) => { listeners.frame = then; }};
}
