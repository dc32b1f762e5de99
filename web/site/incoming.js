// Files from the user's disk onto C:, by Open… or dropped anywhere on the page: a PNG or GIF
// becomes a picture file (NAME.ZQ2), any other file goes on as it is.
import {isImage, pictureFile} from './images.js';
import {sizeText} from './notice.js';

export function createIncoming({drive, notice, ask}) {
  const refuse = (name, korean, english) =>
    notice(`${name}: C:에 넣지 못했습니다 (${korean})`, `${name} was not put on C:: ${english}`, {error: true});

  async function converted(file, bytes) {
    const stem = file.name.replace(/\.[^.]*$/, '');
    const made = await pictureFile(bytes, () =>
      ask(`${file.name}: 그림 하나의 크기는? (가로x세로) · The size of one picture? (WxH)`, {value: '32x32'}));
    return {name: `${stem}.ZQ2`, bytes: made.bytes, allFrames: made.allFrames};
  }

  async function take(file) {
    let bytes = new Uint8Array(await file.arrayBuffer());
    let name = file.name, allFrames = true;
    if (isImage(bytes)) {
      try {
        ({name, bytes, allFrames} = await converted(file, bytes));
      } catch (error) {
        refuse(file.name, '그림으로 바꿀 수 없는 이미지', error.message);
        return;
      }
    }
    const onDrive = drive.nameOnDrive(name);
    if (onDrive === null) {
      refuse(name, '쓸 수 없는 이름', 'no file of C: may have that name');
      return;
    }
    if (drive.exists(onDrive) && !await ask(`C:에 이미 ${onDrive} 화일이 있습니다. 바꿀까요? · ${onDrive} is already on C:. ` +
      'Replace it?')) {
      refuse(onDrive, '그대로 둠', 'kept as it was');
      return;
    }
    drive.put(onDrive, bytes);
    const [ko, en] = sizeText(bytes.length);
    const shown = name === file.name ? onDrive : `${file.name} → ${onDrive}`;
    const firstOnly = allFrames ? ['', ''] : [', 첫 장면만: 이 브라우저는 GIF의 다른 장면을 읽지 못합니다',
      ', its first frame only: this browser cannot decode the others'];
    notice(`C:에 넣었습니다: ${shown} (${ko})${firstOnly[0]}`, `put on C:: ${shown} (${en})${firstOnly[1]}`);
  }

  return async (files) => {
    for (const file of [...files]) await take(file);
  };
}
