// The shipped soundtrack: audio/backgroundmusic.mp3 opens as MP3 music through
// SDL_mixer (on the silent driver) and lasts at least a minute before it loops.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class ShippedMusic : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048), 0) << Mix_GetError();
        opened = true;
    }

    void TearDown() override {
        if (music != nullptr) Mix_FreeMusic(music);
        if (opened) Mix_CloseAudio();
        SDL_Quit();
    }

    bool opened = false;
    Mix_Music* music = nullptr;
};

TEST_F(ShippedMusic, DecodesAsMp3AndLastsAtLeastAMinute) {
    const std::string path = std::string(PLASMORIA_SOURCE_DIR) + "/audio/backgroundmusic.mp3";
    music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    const double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 60.0) << path;
    // Composed as exactly sixteen four-second bars; a decoder that kept the encoder's
    // delay and padding would report a few hundredths of a second more.
    EXPECT_NEAR(seconds, 64.0, 0.02) << path;
}

}  // namespace
