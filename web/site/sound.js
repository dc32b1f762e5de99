// The PC speaker: a square wave through Web Audio, which browsers allow only once the user has
// pressed a key or clicked. While the speaker is silent the audio path is suspended, so that a
// quiet page costs the browser's audio service nothing.
export function createSound(volume) {
  let audio = null, oscillator = null, gain = null, hz = 0, playing = true;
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
    // The browser carries out suspends and resumes in the order asked: the last one holds.
    if (playing !== hz > 0) {
      playing = hz > 0;
      if (playing) audio.resume();
      else audio.suspend();
    }
  }
  function tone(value) {
    hz = value;
    sound();
  }

  return {start, tone, state: () => (audio ? audio.state : 'none')};
}
