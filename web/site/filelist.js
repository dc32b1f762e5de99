// The files of drive C: under the screen: each name downloads its file as it is (under its own
// name exactly), and a picture file offers itself as a PNG sheet too.
import {holdsPictures, sheetPng} from './images.js';
import {sizeText} from './notice.js';

export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
const downloadBytes = (bytes, name) => download(new Blob([bytes], {type: 'application/octet-stream'}), name);

function link(text, title, then) {
  const a = document.createElement('a');
  a.textContent = text;
  a.href = '#';
  a.title = title;
  a.addEventListener('click', (e) => {
    e.preventDefault();
    then();
  });
  return a;
}

export function createFileList(list, {FS, dir, hidden, notice}) {
  async function pngLink(path, name) {
    if (!await holdsPictures(FS.readFile(path))) return null;
    const png = `${name.replace(/\.[^.]*$/, '')}.png`;
    return link('PNG', `${png}: 그림들을 한 장의 PNG로 · the pictures as one PNG sheet`, () =>
      sheetPng(FS.readFile(path)).then((sheet) => downloadBytes(sheet, png),
        (error) => notice(`${name}: PNG를 만들지 못했습니다`, `${name}: no PNG made: ${error.message}`, {error: true})));
  }

  function show() {
    list.replaceChildren();
    for (const name of FS.readdir(dir).sort()) {
      const path = `${dir}/${name}`;
      if (name.startsWith('.') || hidden.has(name) || !FS.isFile(FS.stat(path).mode)) continue;
      const item = document.createElement('li');
      item.dataset.name = name;
      const [, size] = sizeText(FS.stat(path).size);
      item.append(link(name, '내려받기 · download', () => downloadBytes(FS.readFile(path), name)), ` ${size} `);
      pngLink(path, name).then((png) => png && item.append(png));
      list.append(item);
    }
  }
  return {show};
}
