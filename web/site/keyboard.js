// The on-screen PC keyboard, for phones and tablets (and on the page's button elsewhere). Each key
// stands for one KeyboardEvent.code and a tap gives the program that key's down and up; Shift,
// Ctrl and Alt latch until the next key, which is then typed with them held.

// Rows of keys: a code with its label, and the two-set Hangul jamo on the letters.
const kRows = [
  [['Escape', 'Esc'], ...[1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((n) => [`F${n}`, `F${n}`])],
  [...'1234567890'.split('').map((d) => [`Digit${d}`, d]), ['Minus', '-'], ['Equal', '='], ['Backspace', '←']],
  [['Tab', 'Tab'], ...letters('QWERTYUIOP', 'ㅂㅈㄷㄱㅅㅛㅕㅑㅐㅔ')],
  [...letters('ASDFGHJKL', 'ㅁㄴㅇㄹㅎㅗㅓㅏㅣ'), ['Enter', 'Enter']],
  [['ShiftLeft', 'Shift'], ...letters('ZXCVBNM', 'ㅋㅌㅊㅍㅠㅜㅡ'), ['Comma', ','], ['Period', '.'], ['Slash', '/']],
  [['ControlLeft', 'Ctrl'], ['AltLeft', 'Alt'], ['Lang1', '한/영'], ['Space', 'Space']],
  [['Insert', 'Ins'], ['Delete', 'Del'], ['Home', 'Home'], ['End', 'End'], ['PageUp', 'PgUp'], ['PageDown', 'PgDn'],
    ['ArrowLeft', '◀'], ['ArrowUp', '▲'], ['ArrowDown', '▼'], ['ArrowRight', '▶']],
];
const kLatching = new Set(['ShiftLeft', 'ControlLeft', 'AltLeft']);

function letters(keys, jamo) {
  return keys.split('').map((k, i) => [`Key${k}`, k, jamo[i]]);
}

function keyElement([code, label, jamo]) {
  const key = document.createElement('button');
  key.type = 'button';
  key.tabIndex = -1;
  key.dataset.code = code;
  key.textContent = label;
  if (jamo) {
    const small = document.createElement('small');
    small.textContent = jamo;
    key.append(small);
  }
  if (kLatching.has(code)) key.setAttribute('aria-pressed', 'false');
  if (code === 'Space') key.classList.add('wide');
  return key;
}

// Fills `element` with the keys; `key(code, down)` gives the program a key's change.
export function createKeyboard(element, key) {
  for (const row of kRows) {
    const line = document.createElement('div');
    line.append(...row.map(keyElement));
    element.append(line);
  }
  const latched = new Set();
  const mark = (code) => element.querySelector(`[data-code="${code}"]`).setAttribute('aria-pressed',
    String(latched.has(code)));

  function tap(code) {
    if (kLatching.has(code)) {
      if (latched.has(code)) latched.delete(code);
      else latched.add(code);
      mark(code);
      return;
    }
    const held = [...latched];
    held.forEach((modifier) => key(modifier, true));
    key(code, true);
    key(code, false);
    held.reverse().forEach((modifier) => key(modifier, false));
    latched.clear();
    held.forEach(mark);
  }
  // The screen keeps the focus: a key takes none, and brings up no keyboard of the phone's own.
  element.addEventListener('pointerdown', (e) => e.preventDefault());
  element.addEventListener('click', (e) => {
    const button = e.target.closest('[data-code]');
    if (button) tap(button.dataset.code);
  });
}
