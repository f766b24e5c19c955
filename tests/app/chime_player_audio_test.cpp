// ChimePlayer on SDL's silent driver: the shipped chime loads and plays beside the
// music; a missing file is named once; without an output it stays silent and quiet.
#include "app/chime_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The output is opened by a call in the test body and not in a SetUp, because the last test needs
// to run without one.
class ChimeTest : public ::testing::Test {
protected:
    // The driver is chosen before SDL_Init, which reads the variable when it picks one. A failed
    // assertion returns from here before opened is set, so TearDown then leaves the mixer alone.
    void openOutput() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048), 0) << Mix_GetError();
        opened = true;
    }
    // Runs after a failed test too. The channels are halted before the device closes, and both
    // steps are skipped when no output was opened.
    void TearDown() override {
        if (opened) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        }
        SDL_Quit();
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }
    bool opened = false;
};

TEST_F(ChimeTest, ShippedChimeLoadsAndPlaysOnAChannelOfItsOwn) {
    openOutput();
    const std::string path = std::string(PLASMORIA_SOURCE_DIR) + "/audio/chime.wav";
    testing::internal::CaptureStderr();
    ChimePlayer::instance().load(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(ChimePlayer::instance().loaded()) << path;
    ChimePlayer::instance().play();
    // With -1 Mix_Playing counts the channels that are sounding, so 1 means that exactly one was
    // taken. It is asked straight after play, before the chime can run out.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "the music channel is left alone";
}

TEST_F(ChimeTest, TheFinishChimeLoadsAndPlaysBesideTheFirstChildsChime) {
    openOutput();
    const std::string first = std::string(PLASMORIA_SOURCE_DIR) + "/audio/chime.wav";
    const std::string finish = std::string(PLASMORIA_SOURCE_DIR) + "/audio/finish.wav";
    testing::internal::CaptureStderr();
    ChimePlayer::instance().load(first.c_str());
    ChimePlayer::finishInstance().load(finish.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(ChimePlayer::finishInstance().loaded()) << finish;
    ChimePlayer::instance().play();
    // Started while the first chime still sounds: a count of 1 below would mean that one had cut
    // off or replaced the other.
    ChimePlayer::finishInstance().play();
    EXPECT_EQ(Mix_Playing(-1), 2) << "both sound at once, each on a channel of its own";
}

TEST_F(ChimeTest, MissingFileIsNamedOnceAndPlayDoesNothing) {
    openOutput();
    testing::internal::CaptureStderr();
    ChimePlayer::instance().load("./audio/no-such-chime.wav");
    const std::string said = testing::internal::GetCapturedStderr();
    // A search backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the reason after the colon open.
    EXPECT_EQ(said.rfind("plasmoria: cannot load ./audio/no-such-chime.wav: ", 0), 0u) << said;
    // The first newline must be the last character. An empty text would pass here, since both
    // sides become npos, but the prefix check above has already failed it.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_FALSE(ChimePlayer::instance().loaded());
    ChimePlayer::instance().play();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(ChimeTest, WithoutAnOutputItStaysSilentAndSaysNothing) {
    // No openOutput here: loading must fail quietly and play must accept a chime that is not
    // loaded.
    testing::internal::CaptureStderr();
    ChimePlayer::instance().load("./audio/chime.wav");
    ChimePlayer::instance().play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the music player names a missing output";
    EXPECT_FALSE(ChimePlayer::instance().loaded());
}

}  // namespace
