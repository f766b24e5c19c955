// The shipped music's loop, heard the way the game hears it: SDL_mixer loops the MP3
// and mixes it onto SDL's disk driver as fast as it can; the samples around the
// wrap must join as smoothly as the music's own neighbouring samples do.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t loopFrames = 2822400;  // 64 s at 44.1 kHz
constexpr size_t afterWrap = 44100;     // a second of the second time round
constexpr long nearWrap = 16;           // frames either side of the wrap that count as "at" it

std::vector<int16_t> mixed;  // interleaved stereo, filled on SDL's audio thread
std::atomic<bool> enough{false};

void collect(void*, Uint8* stream, int bytes) {
    if (enough) return;
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    mixed.insert(mixed.end(), samples, samples + bytes / 2);
    if (mixed.size() >= 2 * (loopFrames + afterWrap)) enough = true;
}

double percentile(std::vector<double> values, double p) {
    const auto k = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

class MusicLoop : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);  // no pacing: a minute of music in seconds
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
        opened = true;
        SDL_PauseAudio(1);  // so the first mixed buffer starts with the music's first sample
    }

    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        if (music != nullptr) Mix_FreeMusic(music);
        if (opened) Mix_CloseAudio();
        SDL_Quit();
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
            SDL_setenv(name, "", 1);
        }
    }

    bool opened = false;
    Mix_Music* music = nullptr;
};

TEST_F(MusicLoop, WrapJoinsAsSmoothlyAsTheMusicItself) {
    const std::string path = std::string(PLASMORIA_SOURCE_DIR) + "/audio/backgroundmusic.mp3";
    music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
    mixed.clear();
    mixed.reserve(2 * (loopFrames + afterWrap) + 8192);
    enough = false;
    Mix_SetPostMix(collect, nullptr);
    ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    SDL_PauseAudio(0);
    for (int waited = 0; !enough && waited < 120000; waited += 10) SDL_Delay(10);
    SDL_PauseAudio(1);
    ASSERT_TRUE(enough) << "the mixer did not deliver 65 s of music within two minutes";

    const int16_t* s = mixed.data();
    auto at = [&](size_t frame, int channel) { return static_cast<double>(s[2 * frame + channel]) / 32768.0; };
    // A decoder that kept the encoder's delay would not repeat the first sample here.
    ASSERT_EQ(s[2 * loopFrames], s[0]) << "the second time round starts where the first did";

    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        std::vector<double> steps;
        steps.reserve(loopFrames);
        for (size_t i = 1; i < loopFrames; ++i) steps.push_back(std::fabs(at(i, channel) - at(i - 1, channel)));
        const double ownP9999 = percentile(steps, 0.9999);

        // The neighbourhood: a second either side of the wrap, leaving out the wrap itself.
        double wrapStep = 0.0, wrapBend = 0.0, nearbyBend = 0.0;
        for (long d = -44100; d < 44100; ++d) {
            const size_t i = loopFrames + static_cast<size_t>(d);
            const double step = std::fabs(at(i, channel) - at(i - 1, channel));
            const double bend = std::fabs(at(i + 1, channel) - 2 * at(i, channel) + at(i - 1, channel));
            if (std::labs(d) <= nearWrap) {
                wrapStep = std::max(wrapStep, step);
                wrapBend = std::max(wrapBend, bend);
            } else {
                nearbyBend = std::max(nearbyBend, bend);
            }
        }
        std::printf("%s: largest step at the wrap %.5f, the music's 99.99th percentile %.5f; "
                    "largest bend at the wrap %.5f, within a second of it %.5f\n",
                    channel == 0 ? "left" : "right", wrapStep, ownP9999, wrapBend, nearbyBend);
        EXPECT_LE(wrapStep, ownP9999);
        // A tick is a kink: the slope changes at the wrap more than anywhere near it.
        EXPECT_LE(wrapBend, nearbyBend);
    }
}

}  // namespace
