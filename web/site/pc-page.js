// The page around one program (zq2 or zq2demo): its canvas, the keys, the speaker, drive C: in
// the browser's IndexedDB, the file list, and the end of the program. The program's web backend
// (pc/web_backend.cpp) calls Module.zqPage; the tests read window.zqPage.
'use strict';

// What the page's event queue holds, as pc/web_backend.cpp numbers it.
const kKeyDown = 1, kKeyUp = 2, kMouseMove = 3, kMouseButtons = 4, kFocusLost = 5;
const kWidth = 640, kHeight = 480;
const kDrive = '/c';

function zqStart(program) {
  const params = new URLSearchParams(location.search);
  const keys = params.get('keys');
  const fixedScale = Number.parseInt(params.get('scale') || '', 10);
  const embed = params.get('embed') === '1';
  document.body.classList.toggle('embed', embed);

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const state = {
    state: 'loading', exitStatus: null, syncing: 0, firstFrameMs: null, keyToFrameMs: [], messages: [],
  };
  window.zqPage = state;
  const setState = (name) => {
    state.state = name;
    document.body.dataset.state = name;
  };
  setState('loading');

  // ---- The screen, scaled by whole factors --------------------------------------------------
  function fit() {
    const box = document.fullscreenElement ? {w: screen.width, h: screen.height} : available();
    const scale = fixedScale > 0 ? fixedScale : Math.max(1, Math.floor(Math.min(box.w / kWidth, box.h / kHeight)));
    canvas.style.width = `${kWidth * scale}px`;
    canvas.style.height = `${kHeight * scale}px`;
  }
  function available() {
    if (embed) return {w: innerWidth, h: innerHeight};
    const top = canvas.parentElement.getBoundingClientRect().top + scrollY;
    return {w: document.documentElement.clientWidth - 16, h: Math.max(kHeight, innerHeight - top - 8)};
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

  function present(rows, first, count) {
    const pixels = new Uint8ClampedArray(rows.buffer, rows.byteOffset, rows.length);
    context.putImageData(new ImageData(pixels, kWidth, count), 0, first);
    if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
    if (keyTime !== null) {
      const since = keyTime;
      keyTime = null;
      requestAnimationFrame(() => state.keyToFrameMs.push(performance.now() - since));
    }
  }

  // ---- Input ----------------------------------------------------------------------------------
  const events = [];
  let wake = null;
  let keyTime = null;
  function push(event) {
    events.push(event);
    if (wake) wake();
  }
  function keyCode(e) {
    if ((!e.code || e.code === 'Unidentified') && e.key === 'HangulMode') return 'Lang1';
    return e.code;
  }
  canvas.addEventListener('keydown', (e) => {
    e.preventDefault();
    startAudio();
    if (e.code === 'F11' || (e.code === 'Enter' && e.altKey)) {
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (e.repeat) return;  // the PC repeats held keys itself
    keyTime = performance.now();
    push({kind: kKeyDown, code: keyCode(e)});
  });
  canvas.addEventListener('keyup', (e) => {
    e.preventDefault();
    push({kind: kKeyUp, code: keyCode(e)});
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
      startAudio();
      canvas.focus();
      // The browser's bits are the mouse driver's: 1 left, 2 right, 4 middle.
      push({kind: kMouseButtons, a: e.buttons & 7});
    });
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // The Han/Eng key for keyboards without one.
  const hangul = document.getElementById('hangul');
  hangul.addEventListener('click', () => {
    push({kind: kKeyDown, code: 'Lang1'});
    push({kind: kKeyUp, code: 'Lang1'});
    canvas.focus();
  });
  document.getElementById('fullscreen').addEventListener('click', toggleFullScreen);

  function sleep(ms) {
    if (ms <= 0) {
      // One turn of the browser's tasks, without the clamp that chained timeouts get.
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

  // ---- The speaker: a square wave, once the user has pressed a key or clicked --------------
  let audio = null, oscillator = null, gain = null, hz = 0;
  const volume = document.getElementById('volume');
  volume.value = localStorage.getItem('zq-volume') || '50';
  volume.addEventListener('input', () => {
    localStorage.setItem('zq-volume', volume.value);
    sound();
  });
  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    gain = audio.createGain();
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    sound();
  }
  function sound() {
    if (!audio) return;
    const now = audio.currentTime;
    // Full volume is a quarter of the range, as in the window: a square wave is loud.
    gain.gain.setValueAtTime(hz > 0 ? 0.25 * Number(volume.value) / 100 : 0, now);
    if (hz > 0) oscillator.frequency.setValueAtTime(Math.min(hz, audio.sampleRate / 2), now);
  }
  function tone(value) {
    hz = value;
    sound();
  }

  // ---- Drive C: a folder in IndexedDB, kept after every file the program closes -----------
  const shipped = fetchShipped(program);
  let FS = null;
  let dirty = false, syncAgain = false;
  const inDrive = (path) => path === kDrive || path.startsWith(`${kDrive}/`);
  function changed(path) {
    if (inDrive(path)) dirty = true;
  }
  function sync() {
    if (!dirty) return;
    if (state.syncing) {
      syncAgain = true;
      return;
    }
    dirty = false;
    state.syncing = 1;
    FS.syncfs(false, (error) => {
      state.syncing = 0;
      if (error) message(`Drive C: could not be kept in the browser's storage (${error})`);
      listFiles();
      if (syncAgain) {
        syncAgain = false;
        dirty = true;
        sync();
      }
    });
  }
  async function prepareDrive() {
    FS.mkdir(kDrive);
    FS.mount(FS.filesystems.IDBFS, {}, kDrive);
    const loaded = new Promise((resolve, reject) => FS.syncfs(true, (e) => (e ? reject(e) : resolve())));
    const [files] = await Promise.all([shipped, loaded]);
    for (const file of files) {
      const path = `${kDrive}/${file.name}`;
      if (file.always || !FS.analyzePath(path).exists) FS.writeFile(path, file.bytes);
    }
    FS.chdir(kDrive);
    // Every change of C: is kept once the program has closed the file (or renamed or removed one).
    const after = (name, then) => {
      const call = FS[name];
      FS[name] = (...args) => {
        const result = call(...args);
        then(...args);
        return result;
      };
    };
    after('write', (stream) => changed(stream.path || ''));
    after('truncate', (path) => changed(String(path)));
    after('ftruncate', () => { dirty = true; });
    after('close', () => sync());
    for (const name of ['rename', 'unlink', 'rmdir', 'mkdir']) {
      after(name, (...paths) => {
        paths.filter((p) => typeof p === 'string').forEach(changed);
        sync();
      });
    }
    dirty = true;
    sync();
  }

  const programFiles = new Set(shippedList(program).filter((f) => f.always).map((f) => f.name));
  function listFiles() {
    const list = document.getElementById('files');
    list.replaceChildren();
    for (const name of FS.readdir(kDrive).sort()) {
      const path = `${kDrive}/${name}`;
      if (name.startsWith('.') || programFiles.has(name) || !FS.isFile(FS.stat(path).mode)) continue;
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.textContent = name;
      link.href = '#';
      link.addEventListener('click', (e) => {
        e.preventDefault();
        download(new Blob([FS.readFile(path)]), name);
      });
      item.append(link, ` ${FS.stat(path).size} bytes`);
      list.append(item);
    }
  }
  document.getElementById('open').addEventListener('change', async (e) => {
    for (const file of e.target.files) FS.writeFile(`${kDrive}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
    e.target.value = '';
    dirty = true;
    sync();
    canvas.focus();
  });
  document.getElementById('shot').addEventListener('click', () => {
    canvas.toBlob((blob) => download(blob, `${program}-screen.png`), 'image/png');
  });
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function writePng(rgba, path) {
    const picture = document.createElement('canvas');
    picture.width = kWidth;
    picture.height = kHeight;
    picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), kWidth, kHeight), 0, 0);
    const text = atob(picture.toDataURL('image/png').split(',')[1]);
    const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
    try {
      FS.writeFile(path, bytes);
      return true;
    } catch (error) {
      return false;
    }
  }

  // ---- Messages and the end ----------------------------------------------------------------
  // A line of the text screen, in the colours the program gave it (as a terminal shows them).
  function message(text) {
    const parts = text.split(/\x1b\[([\d;]*)m/);
    state.messages.push(parts.filter((_, i) => i % 2 === 0).join(''));
    const log = document.getElementById('messages');
    let colours = [];
    parts.forEach((part, i) => {
      if (i % 2 === 1) {
        colours = part.split(';').filter((code) => code !== '' && code !== '0');
      } else if (part) {
        const span = document.createElement('span');
        span.className = colours.map((code) => `sgr${code}`).join(' ');
        span.textContent = part;
        log.append(span);
      }
    });
    log.append('\n');
    log.hidden = false;
  }
  function ended(status) {
    state.exitStatus = status;
    setState('ended');
    document.getElementById('status').textContent = String(status);
    document.getElementById('ended').hidden = false;
    sync();
  }
  document.getElementById('again').addEventListener('click', () => location.reload());

  const settings = {PC_DISPLAY: 'sdl', PC_DRIVE_C: kDrive};
  if (keys !== null) Object.assign(settings, {PC_KEYS: keys, PC_TIME: 'virtual'});
  if (params.get('hangulkey') === 'ralt') settings.PC_HANGUL_KEY = 'ralt';

  // The runtime ends the program by throwing its exit status through the browser's event loop.
  const isExit = (thrown) => thrown && thrown.name === 'ExitStatus';
  addEventListener('error', (e) => isExit(e.error) && e.preventDefault());
  addEventListener('unhandledrejection', (e) => isExit(e.reason) && e.preventDefault());

  window.Module = {
    canvas,
    thisProgram: `${kDrive}/${program}`,
    print: message,
    printErr: message,
    preRun: [() => {
      FS = Module.FS;
      Object.assign(Module.ENV, settings);
      Module.addRunDependency('drive C:');
      prepareDrive().then(() => {
        setState('running');
        listFiles();
        Module.removeRunDependency('drive C:');
      }, (error) => message(`Drive C: cannot be opened (${error})`));
    }],
    onExit: ended,
    zqPage: {sleep, nextEvent: () => events.shift(), present, tone, mode: () => {}, writePng},
  };
  canvas.focus();
}

// The files that come with the page: the program's own (written at every start) and the
// pictures (written when C: has none of that name, so the user's changes stay).
function shippedList(program) {
  const pictures = ['UPLETTER', 'LWLETTER', 'DEMO_ZQ2', 'GGAMBAGI', 'GAME_BUB', 'ARROWGAM', 'ICON_ETC', 'GRAPHICN',
    'MOUSEALL'].map((name) => ({name: `${name}.ZQ2`, always: false}));
  const own = program === 'zq2' ? ['ZQ2.ZQT'] : ['MELL_HAN.DFT', 'MELL_ENG.DFT', 'MELL_ETC.DFT'];
  return own.map((name) => ({name, always: true})).concat(pictures);
}

function fetchShipped(program) {
  return Promise.all(shippedList(program).map(async (file) => {
    const response = await fetch(`data/${file.name}`);
    if (!response.ok) throw new Error(`data/${file.name}: ${response.status}`);
    return {...file, bytes: new Uint8Array(await response.arrayBuffer())};
  }));
}
