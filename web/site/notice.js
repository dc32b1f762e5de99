// The page's one line of news (#notice, read out by screen readers): what was written on C:,
// what an Open… or a drop did, what went wrong. Each text is given in Korean and English.
export function createNotice(element) {
  return (korean, english, {error = false} = {}) => {
    element.textContent = `${korean} · ${english}`;
    element.classList.toggle('error', error);
    element.hidden = false;
  };
}

// "1,234 바이트 · 1,234 bytes" for the notices.
export function sizeText(bytes) {
  const n = bytes.toLocaleString('en');
  return [`${n} 바이트`, `${n} bytes`];
}
