// Drive C:, a folder of the program's file system kept in the browser's IndexedDB: written back
// after every file the program closes, renames or removes, listed under the screen.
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

export function createDrive(program, {state, list, message}) {
  const shipped = fetchShipped(program);
  const programFiles = new Set(shippedList(program).filter((f) => f.always).map((f) => f.name));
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
      showFiles();
      if (syncAgain) {
        syncAgain = false;
        dirty = true;
        sync();
      }
    });
  }

  // Every change of C: is kept once the program has closed the file (or renamed or removed one).
  function watch() {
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
  }

  async function mount(fileSystem) {
    FS = fileSystem;
    FS.mkdir(kDrive);
    FS.mount(FS.filesystems.IDBFS, {}, kDrive);
    const loaded = new Promise((resolve, reject) => FS.syncfs(true, (e) => (e ? reject(e) : resolve())));
    const [files] = await Promise.all([shipped, loaded]);
    for (const file of files) {
      const path = `${kDrive}/${file.name}`;
      if (file.always || !FS.analyzePath(path).exists) FS.writeFile(path, file.bytes);
    }
    FS.chdir(kDrive);
    watch();
    dirty = true;
    sync();
    showFiles();
  }

  function showFiles() {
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

  async function putFiles(files) {
    for (const file of files) FS.writeFile(`${kDrive}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
    dirty = true;
    sync();
  }

  function writeFile(path, bytes) {
    try {
      FS.writeFile(path, bytes);
      return true;
    } catch {
      return false;
    }
  }

  return {mount, sync, putFiles, writeFile};
}

export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
