#include "pc/backends/window/sdl_speaker.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

#include "pc/backends/window/sdl_start.h"

namespace pc {
namespace {
// Full volume is a quarter of the sample range: a square wave is loud.
constexpr double kFullAmplitude = 8192;

// On a machine without a sound card ALSA explains on eight lines of the user's terminal why it
// cannot play; the speaker just stays silent instead.
void KeepQuiet(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

SdlSpeaker::SdlSpeaker(int volume)
    : amplitude_(static_cast<int16_t>(std::clamp(volume, 0, 100) * kFullAmplitude / 100)) {}

SdlSpeaker::~SdlSpeaker() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Tone(double hz) {
    if (amplitude_ == 0) return;
    if (hz > 0 && !Open()) return;
    hz_.store(hz);
}

bool SdlSpeaker::Open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    snd_lib_error_set_handler(KeepQuiet);
    if (StartSdl(SDL_INIT_AUDIO) != 0) return false;
    audioInit_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlSpeaker::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// The audio thread: the wave goes on from the phase where the last buffer ended, so changing
// the pitch or starting again does not click.
void SdlSpeaker::Fill(void* self, Uint8* stream, int len) {
    auto& s = *static_cast<SdlSpeaker*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int count = len / static_cast<int>(sizeof(int16_t));
    const double hz = s.hz_.load();
    if (hz <= 0) {
        std::fill(out, out + count, int16_t{0});
        return;
    }
    const double step = hz / s.rate_;
    for (int i = 0; i < count; ++i) {
        out[i] = s.phase_ < 0.5 ? s.amplitude_ : static_cast<int16_t>(-s.amplitude_);
        s.phase_ += step;
        s.phase_ -= std::floor(s.phase_);
    }
}

}  // namespace pc
