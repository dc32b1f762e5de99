// The PC speaker through SDL audio: a square wave of the frequency the timer gives.
#pragma once
#include <SDL_audio.h>

#include <atomic>

namespace pc {

class SdlSpeaker {
public:
    explicit SdlSpeaker(int volume);  // 0..100; 0 never opens the audio device
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // A square wave of `hz`, or silence for 0. The device opens at the first tone; when it
    // cannot, the speaker stays silent.
    void Tone(double hz);

private:
    static void Fill(void* self, Uint8* stream, int len);
    bool Open();

    int16_t amplitude_;
    std::atomic<double> hz_{0};
    double phase_ = 0;  // 0..1 of the wave's period; only the audio thread touches it
    int rate_ = 0;
    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
    bool audioInit_ = false;
};

}  // namespace pc
