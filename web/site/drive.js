// Drive C:, a folder of the program's file system kept in the browser's IndexedDB: written back
// after every file the program closes, renames or removes, and listed under the screen, each
// file to download as it is (and a picture file as a PNG sheet too).
import {createFileList} from './filelist.js';
import {sizeText} from './notice.js';
import {kPictures} from './shipped.js';

export const kDrive = '/c';

// The files that come with the page: the program's own (written at every start) and the
// pictures (written when C: has none of that name, so the user's changes stay).
function shippedList(program) {
  const own = program === 'zq2' ? ['ZQ2.ZQT'] : ['MELL_HAN.DFT', 'MELL_ENG.DFT', 'MELL_ETC.DFT'];
  return own.map((name) => ({name, always: true})).concat(kPictures.map((name) => ({name, always: false})));
}

function fetchShipped(program) {
  return Promise.all(shippedList(program).map(async (file) => {
    const response = await fetch(`data/${file.name}`);
    if (!response.ok) throw new Error(`data/${file.name}: ${response.status}`);
    return {...file, bytes: new Uint8Array(await response.arrayBuffer())};
  }));
}

const inDrive = (path) => path.startsWith(`${kDrive}/`);
const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);

// Calls on the file system that change C:, followed: `changed(inDrive, settled)` after each
// (settled once a file is closed, renamed or removed), and the paths of the files the program
// wrote and closed (under the names they were renamed to since) in `closed`.
function watch(FS, {changed, closed, quiet}) {
  const written = new Set();
  const after = (name, then) => {
    const call = FS[name];
    FS[name] = (...args) => {
      const result = call(...args);
      then(...args);
      return result;
    };
  };
  after('write', (stream) => {
    if (!inDrive(stream.path || '')) return;
    if (!quiet()) written.add(stream);
    changed(true, false);
  });
  after('truncate', (path) => changed(inDrive(String(path)), false));
  after('ftruncate', () => changed(true, false));
  after('close', (stream) => {
    if (written.delete(stream)) closed.add(stream.path);
    changed(false, true);
  });
  after('rename', (from, to) => {
    if (closed.delete(from)) closed.add(to);
  });
  for (const name of ['rename', 'unlink', 'rmdir', 'mkdir']) {
    after(name, (...paths) => changed(paths.some((p) => typeof p === 'string' && inDrive(p)), true));
  }
}

export function createDrive(program, {state, list, notice}) {
  const shipped = fetchShipped(program);
  const programFiles = new Set(shippedList(program).filter((f) => f.always).map((f) => f.name));
  let FS = null;
  let files = null;
  let dirty = false;
  // Files of C: written and closed since the last notice.
  const closed = new Set();
  let pageWriting = false;

  function tellWritten() {
    const names = [...closed].filter((path) => FS.analyzePath(path).exists && !baseName(path).startsWith('.'));
    closed.clear();
    if (names.length === 0) return;
    const sizes = names.map((path) => [baseName(path), sizeText(FS.stat(path).size)]);
    notice(`C:에 썼습니다: ${sizes.map(([name, [ko]]) => `${name} (${ko})`).join(', ')}`,
      `written on C:: ${sizes.map(([name, [, en]]) => `${name} (${en})`).join(', ')}`);
  }

  // Keeps C: in IndexedDB, one write-back at a time, until no change is left to keep.
  async function keep() {
    state.syncing = 1;
    let failed = null;
    while (dirty) {
      dirty = false;
      failed = await new Promise((resolve) => FS.syncfs(false, resolve));
    }
    state.syncing = 0;
    if (failed) {
      notice('C:를 브라우저에 보관하지 못했습니다', `drive C: could not be kept in the browser's storage (${failed})`,
        {error: true});
    } else {
      tellWritten();
    }
    files.show();
  }
  function sync() {
    if (dirty && !state.syncing) keep();
  }

  async function mount(fileSystem) {
    FS = fileSystem;
    FS.mkdir(kDrive);
    FS.mount(FS.filesystems.IDBFS, {}, kDrive);
    // A page kept in the back-forward cache is frozen with its IndexedDB transactions, and the
    // next page of the site would wait for them for ever: an unload handler keeps it out.
    addEventListener('unload', () => {});
    const loaded = new Promise((resolve, reject) => FS.syncfs(true, (e) => (e ? reject(e) : resolve())));
    const [given] = await Promise.all([shipped, loaded]);
    for (const file of given) {
      const path = `${kDrive}/${file.name}`;
      if (file.always || !FS.analyzePath(path).exists) FS.writeFile(path, file.bytes);
    }
    FS.chdir(kDrive);
    files = createFileList(list, {FS, dir: kDrive, hidden: programFiles, notice});
    watch(FS, {
      changed: (inDrive, settled) => {
        dirty ||= inDrive;
        if (settled) sync();
      },
      closed, quiet: () => pageWriting,
    });
    dirty = true;
    sync();
  }

  // The name a new file takes on C:: that of a file already there in another case (DOS names know
  // no case), else its own; null for a name that no file of C: may have.
  function nameOnDrive(name) {
    if (!name || name.startsWith('.') || name.includes('/') || new TextEncoder().encode(name).length > 255) return null;
    if ([...programFiles].some((own) => own.toUpperCase() === name.toUpperCase())) return null;
    return FS.readdir(kDrive).find((n) => n.toUpperCase() === name.toUpperCase()) || name;
  }

  // Puts a whole new file on C:, replacing one of that name only once it is complete.
  function put(name, bytes) {
    const path = `${kDrive}/${name}`, staged = `${kDrive}/.put-${name}`;
    pageWriting = true;
    try {
      FS.writeFile(staged, bytes);
      FS.rename(staged, path);
    } finally {
      pageWriting = false;
    }
    dirty = true;
    sync();
  }

  return {
    mount, sync, put, nameOnDrive,
    exists: (name) => FS.analyzePath(`${kDrive}/${name}`).exists,
    writeFile: (path, bytes) => {
      try {
        FS.writeFile(path, bytes);
        return true;
      } catch {
        return false;
      }
    },
  };
}
