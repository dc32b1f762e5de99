// The page around one program (zq2 or zq2demo): its screen, the keys, the speaker, drive C:,
// and the end of the program. The program's web backend (pc/backends/web/web_backend.cpp) calls
// Module.zqPage; the tests read window.zqPage.
import {createAsk} from './ask.js';
import {createDrive, kDrive} from './drive.js';
import {download} from './filelist.js';
import {createIncoming} from './incoming.js';
import {createInput} from './input.js';
import {createKeyboard} from './keyboard.js';
import {createNotice} from './notice.js';
import {keepDrive, keepOffline} from './offline.js';
import {createScreen} from './screen.js';
import {createSound} from './sound.js';

const $ = (id) => document.getElementById(id);

// A line of the text screen, in the colours the program gave it (as a terminal shows them).
function showMessage(log, text) {
  // eslint-disable-next-line no-control-regex -- the escape starts the text screen's colours
  const parts = text.split(/\x1b\[([\d;]*)m/);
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
  return parts.filter((_, i) => i % 2 === 0).join('');
}

function settingsFrom(params) {
  const settings = {PC_DISPLAY: 'sdl', PC_DRIVE_C: kDrive};
  const keys = params.get('keys');
  if (keys !== null) Object.assign(settings, {PC_KEYS: keys, PC_TIME: 'virtual'});
  if (params.get('hangulkey') === 'ralt') settings.PC_HANGUL_KEY = 'ralt';
  return settings;
}

// Start-up and key-to-frame times, for the benchmark.
function measureFrames(state, input, screen) {
  let keyTime = null;
  input.onKey(() => { keyTime = performance.now(); });
  screen.onFrame(() => {
    if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
    if (keyTime === null) return;
    const since = keyTime;
    keyTime = null;
    requestAnimationFrame(() => state.keyToFrameMs.push(performance.now() - since));
  });
}

// The page's controls. Each hands the keyboard back to the screen when it is done, so that the
// next key goes to the program; files dropped anywhere go to C: as Open… puts them.
function wireControls({program, canvas, screen, input, sound, incoming}) {
  const back = () => canvas.focus();
  const on = (id, type, then) => $(id).addEventListener(type, async (e) => {
    await then(e);
    back();
  });
  on('hangul', 'click', () => input.tap('Lang1'));
  on('fullscreen', 'click', screen.toggleFullScreen);
  on('keys', 'click', () => screen.showKeyboard(!screen.keyboardShown()));
  on('shot', 'click', () => canvas.toBlob((blob) => download(blob, `${program}-screen.png`), 'image/png'));
  on('volume', 'pointerup', () => sound.start());
  on('volume', 'change', () => sound.start());
  on('open', 'cancel', () => {});
  on('open', 'change', async (e) => {
    const files = [...e.target.files];
    e.target.value = '';
    await incoming(files);
  });
  $('again').addEventListener('click', () => location.reload());
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    await incoming(e.dataTransfer.files);
    back();
  });
}

function start(program) {
  const params = new URLSearchParams(location.search);
  const embed = params.get('embed') === '1';
  document.body.classList.toggle('embed', embed);
  const state = {
    state: 'loading', exitStatus: null, syncing: 0, firstFrameMs: null, keyToFrameMs: [], messages: [],
  };
  window.zqPage = state;
  const setState = (name) => {
    state.state = name;
    document.body.dataset.state = name;
  };
  setState('loading');

  const canvas = $('screen');
  const keyboard = $('keyboard');
  const screen = createScreen(canvas, {fixedScale: Number.parseInt(params.get('scale') || '', 10), embed, keyboard});
  const sound = createSound($('volume'));
  const input = createInput(canvas, {onFullScreen: screen.toggleFullScreen, onUserGesture: sound.start});
  const message = (text) => state.messages.push(showMessage($('messages'), text));
  const notice = createNotice($('notice'));
  const drive = createDrive(program, {state, list: $('files'), notice});
  const incoming = createIncoming({drive, notice, ask: createAsk($('ask'))});
  measureFrames(state, input, screen);
  wireControls({program, canvas, screen, input, sound, incoming});
  createKeyboard(keyboard, (code, down) => {
    sound.start();
    input.key(code, down);
  });

  function ended(status) {
    state.exitStatus = status;
    setState('ended');
    $('status').textContent = String(status);
    $('ended').hidden = false;
    drive.sync();
  }

  // The runtime ends the program by throwing its exit status through the browser's event loop.
  const isExit = (thrown) => thrown && thrown.name === 'ExitStatus';
  addEventListener('error', (e) => isExit(e.error) && e.preventDefault());
  addEventListener('unhandledrejection', (e) => isExit(e.reason) && e.preventDefault());

  const Module = {
    canvas,
    thisProgram: `${kDrive}/${program}`,
    print: message,
    printErr: message,
    preRun: [() => {
      Object.assign(Module.ENV, settingsFrom(params));
      Module.addRunDependency('drive C:');
      drive.mount(Module.FS).then(() => {
        setState('running');
        Module.removeRunDependency('drive C:');
      }, (error) => notice('C:를 열지 못했습니다', `drive C: cannot be opened (${error})`, {error: true}));
    }],
    onExit: ended,
    zqPage: {
      sleep: input.sleep, nextEvent: input.nextEvent, present: screen.present, tone: sound.tone, mode: () => {},
      writePng: (rgba, path) => drive.writeFile(path, screen.png(rgba)),
    },
  };
  window.Module = Module;
  canvas.focus();
  keepOffline();
  keepDrive().then((kept) => kept || notice('이 브라우저는 자리가 모자라면 C:를 지울 수도 있습니다',
    'this browser may clear drive C: when space runs short'));
  const script = document.createElement('script');
  script.src = `${program}.js`;
  document.body.append(script);
}

start(document.body.dataset.program);
