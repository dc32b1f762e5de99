// The keyboard and the mouse over the screen, queued for the program's web backend, which takes
// them one at a time while the program waits (nextEvent) and sleeps until one comes (sleep).
import {kFocusLost, kKeyDown, kKeyUp, kMouseButtons, kMouseMove} from './events.js';
import {kHeight, kWidth} from './screen.js';

export function createInput(canvas, {onFullScreen, onUserGesture}) {
  const events = [];
  let wake = null;
  const listeners = {key: () => {}};

  function push(event) {
    events.push(event);
    if (wake) wake();
  }
  const key = (code, down) => push({kind: down ? kKeyDown : kKeyUp, code});
  function tap(code) {
    key(code, true);
    key(code, false);
  }

  function keyCode(e) {
    if ((!e.code || e.code === 'Unidentified') && e.key === 'HangulMode') return 'Lang1';
    return e.code;
  }
  canvas.addEventListener('keydown', (e) => {
    e.preventDefault();
    onUserGesture();
    if (e.code === 'F11' || (e.code === 'Enter' && e.altKey)) {
      if (!e.repeat) onFullScreen();
      return;
    }
    if (e.repeat) return;  // the PC repeats held keys itself
    listeners.key();
    key(keyCode(e), true);
  });
  canvas.addEventListener('keyup', (e) => {
    e.preventDefault();
    key(keyCode(e), false);
  });
  canvas.addEventListener('blur', () => push({kind: kFocusLost}));

  const screenPoint = (e) => {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * kWidth / r.width);
    const y = Math.floor((e.clientY - r.top) * kHeight / r.height);
    return [Math.min(Math.max(x, 0), kWidth - 1), Math.min(Math.max(y, 0), kHeight - 1)];
  };
  canvas.addEventListener('mousemove', (e) => {
    const [x, y] = screenPoint(e);
    push({kind: kMouseMove, a: x, b: y});
  });
  for (const type of ['mousedown', 'mouseup']) {
    canvas.addEventListener(type, (e) => {
      onUserGesture();
      canvas.focus();
      // The browser's bits are the mouse driver's: 1 left, 2 right, 4 middle.
      push({kind: kMouseButtons, a: e.buttons & 7});
    });
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // Sleeps `ms`, or until an event comes; 0 is one turn of the browser's tasks, without the
  // clamp that chained timeouts get.
  function sleep(ms) {
    if (ms <= 0) {
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
      });
    }
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        wake = null;
        resolve();
      };
      const timer = setTimeout(done, ms);
      wake = done;
    });
  }

  return {tap, key, sleep, nextEvent: () => events.shift(), onKey: (then) => { listeners.key = then; }};
}
