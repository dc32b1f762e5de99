// The speaker through SDL's disk audio driver, which writes the samples to a file as it plays.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "pc/backends/window/sdl_speaker.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;

class SpeakerTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // Plays `hz` long enough for some buffers to reach the file, then what the file holds.
    std::vector<int16_t> Play(int volume, double hz, bool thenSilence = false) {
        {
            pc::SdlSpeaker speaker(volume);
            speaker.Tone(hz);
            if (thenSilence) speaker.Tone(0);
            SDL_Delay(150);
        }
        std::vector<int16_t> samples;
        std::ifstream in(file_, std::ios::binary);
        int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
        return samples;
    }
    zqtest::WorkDir dir_;
    const fs::path file_ = dir_ / "speaker.raw";
};

TEST_F(SpeakerTest, SquareWaveOfTheToneAtTheVolume) {
    const std::vector<int16_t> samples = Play(50, 441);
    ASSERT_GT(samples.size(), 1000u);
    // 44100 Hz / 441 Hz: 50 samples up, 50 down, going on across buffer boundaries.
    size_t edge = 1;
    while (edge < samples.size() && samples[edge] == samples[edge - 1]) ++edge;
    ASSERT_LT(edge, samples.size());
    int runs = 0;
    for (size_t i = edge; i + 50 <= samples.size(); i += 50, ++runs) {
        const int16_t level = samples[i];
        ASSERT_EQ(std::abs(level), 4096) << "at sample " << i;
        for (size_t j = i; j < i + 50; ++j) ASSERT_EQ(samples[j], level) << "at sample " << j;
        if (i + 50 < samples.size()) {
            ASSERT_EQ(samples[i + 50], -level) << "at sample " << i + 50;
        }
    }
    EXPECT_GT(runs, 10);
}

TEST_F(SpeakerTest, SilenceIsSilent) {
    const std::vector<int16_t> samples = Play(50, 441, true);
    ASSERT_FALSE(samples.empty());
    // What was already queued may still sound; after that, nothing.
    EXPECT_EQ(samples.back(), 0);
}

TEST_F(SpeakerTest, VolumeZeroNeverOpensTheDevice) {
    EXPECT_TRUE(Play(0, 441).empty());
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SpeakerTest, NoAudioDeviceStaysSilentWithoutError) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    pc::SdlSpeaker speaker(50);
    speaker.Tone(1000);
    speaker.Tone(500);
    speaker.Tone(0);
    EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
