// A question in the page's own dialog (#ask), so that the program keeps running beneath it:
// a yes or no, or a line of text. Resolves to the answer, or null when the user declines.
export function createAsk(dialog) {
  const text = dialog.querySelector('p');
  const field = dialog.querySelector('input');
  return (question, {value = null} = {}) => new Promise((resolve) => {
    text.textContent = question;
    field.hidden = value === null;
    field.value = value || '';
    dialog.returnValue = '';
    dialog.addEventListener('close', () => {
      if (dialog.returnValue !== 'ok') resolve(null);
      else resolve(value === null ? true : field.value.trim());
    }, {once: true});
    dialog.showModal();
    if (value !== null) field.select();
  });
}
