// The program's 640x480 screen on the page's canvas, scaled by whole factors with sharp pixels
// where the page is large enough; on a smaller page (a phone) scaled down to fit, always whole in
// view above the on-screen keyboard. Full screen on request.
export const kWidth = 640, kHeight = 480;

// Where the pointer is a finger, the on-screen keyboard shows from the start; on a page wider than
// high and low (a phone held sideways) it stands beside the screen (style.css says the same).
const touch = matchMedia('(pointer: coarse)');
const sideways = matchMedia('(orientation: landscape) and (max-height: 540px)');

export function createScreen(canvas, {fixedScale, embed, keyboard}) {
  // Desynchronized, the canvas hands its frames to the compositor itself instead of through the
  // page's rendering: a frame that changes a few pixels costs the browser a third less.
  const context = canvas.getContext('2d', {alpha: false, desynchronized: true});
  const listeners = {frame: () => {}};
  keyboard.hidden = !touch.matches || embed;

  // The room the screen has: the page's width and its height below what stands above the screen,
  // less the keyboard's room beneath or beside it (the keyboard never covers the screen).
  function available() {
    if (document.fullscreenElement) return {w: screen.width, h: screen.height};
    if (embed) return {w: innerWidth, h: innerHeight};
    const top = canvas.parentElement.getBoundingClientRect().top + scrollY;
    const keys = keyboard.hidden ? {width: 0, height: 0} : keyboard.getBoundingClientRect();
    const beside = sideways.matches ? keys.width + 8 : 0, below = sideways.matches ? 8 : keys.height + 16;
    return {w: document.documentElement.clientWidth - 16 - beside, h: Math.max(innerHeight - top - below, kHeight / 4)};
  }
  function fit() {
    const box = available();
    const fits = Math.min(box.w / kWidth, box.h / kHeight);
    const scale = fixedScale > 0 ? fixedScale : fits >= 1 ? Math.floor(fits) : fits;
    canvas.style.width = `${Math.floor(kWidth * scale)}px`;
    canvas.style.height = `${Math.floor(kHeight * scale)}px`;
    // Below one device pixel a screen pixel, thin lines are kept by smoothing instead of dropped.
    canvas.classList.toggle('smooth', scale * devicePixelRatio < 1);
  }
  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  touch.addEventListener('change', () => showKeyboard(touch.matches));
  // What stands above and beside the screen takes its size only once it is laid out.
  const observer = new ResizeObserver(fit);
  observer.observe(keyboard);
  for (const above of document.querySelectorAll('header, #notice')) observer.observe(above);
  fit();

  function showKeyboard(shown) {
    keyboard.hidden = !shown;
    fit();
  }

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

  // Rows y .. y + rows - 1 of the screen as RGBA bytes, of which columns x .. x + w - 1 changed.
  function present(rgba, y, rows, x, w) {
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    context.putImageData(new ImageData(pixels, kWidth, rows), 0, y, x, 0, w, rows);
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

  return {
    present, png, toggleFullScreen, showKeyboard, keyboardShown: () => !keyboard.hidden,
    onFrame: (then) => { listeners.frame = then; },
  };
}
