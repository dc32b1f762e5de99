// The PC speaker: a square wave through Web Audio, which browsers allow only once the user has
// pressed a key or clicked.
export function createSound(volume) {
  let audio = null, oscillator = null, gain = null, hz = 0;
  volume.value = localStorage.getItem('zq-volume') || '50';
  volume.addEventListener('input', () => {
    localStorage.setItem('zq-volume', volume.value);
    sound();
  });

  function start() {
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

  return {start, tone};
}
