// ChimePlayer on SDL's silent driver: the shipped chime loads and plays beside the
// music; a missing file is named once; without an output it stays silent and quiet; a
// FIFO, a folder, a file too large or too long and one that is no WAV are refused in one
// line each, before anything is decoded.
#include "platform/chime_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ChimeTest : public ::testing::Test {
protected:
    void openOutput() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048), 0) << Mix_GetError();
        opened = true;
    }
    void TearDown() override {
        if (opened) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        }
        SDL_Quit();
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }
    bool opened = false;
    ChimePlayer chime;
    ChimePlayer finishChime;
};

TEST_F(ChimeTest, ShippedChimeLoadsAndPlaysOnAChannelOfItsOwn) {
    openOutput();
    const std::string path = std::string(PLASMORIA_SOURCE_DIR) + "/audio/chime.wav";
    testing::internal::CaptureStderr();
    chime.load(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(chime.loaded()) << path;
    chime.play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "the music channel is left alone";
}

TEST_F(ChimeTest, TheFinishChimeLoadsAndPlaysBesideTheFirstChildsChime) {
    openOutput();
    const std::string first = std::string(PLASMORIA_SOURCE_DIR) + "/audio/chime.wav";
    const std::string finish = std::string(PLASMORIA_SOURCE_DIR) + "/audio/finish.wav";
    testing::internal::CaptureStderr();
    chime.load(first.c_str());
    finishChime.load(finish.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(finishChime.loaded()) << finish;
    chime.play();
    finishChime.play();
    EXPECT_EQ(Mix_Playing(-1), 2) << "both sound at once, each on a channel of its own";
}

TEST_F(ChimeTest, MissingFileIsNamedOnceAndPlayDoesNothing) {
    openOutput();
    testing::internal::CaptureStderr();
    chime.load("./audio/no-such-chime.wav");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("plasmoria: cannot load ./audio/no-such-chime.wav: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_FALSE(chime.loaded());
    chime.play();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(ChimeTest, WithoutAnOutputItStaysSilentAndSaysNothing) {
    testing::internal::CaptureStderr();
    chime.load("./audio/chime.wav");
    chime.play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the music player names a missing output";
    EXPECT_FALSE(chime.loaded());
}

void putLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// An 8 kHz mono 8-bit PCM WAV of `seconds` of silence: small for its length.
void writeQuietWav(const std::string& path, double seconds) {
    const auto bytes = static_cast<uint32_t>(seconds * 8000);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    putLe(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);     // PCM
    putLe(out, 1, 2);     // mono
    putLe(out, 8000, 4);  // frames per second
    putLe(out, 8000, 4);  // bytes per second
    putLe(out, 1, 2);     // block align
    putLe(out, 8, 2);     // bits per sample
    out.write("data", 4);
    putLe(out, bytes, 4);
    for (uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(0x80));
}

TEST_F(ChimeTest, WhatCannotBeAChimeIsRefusedInOneLineBeforeDecoding) {
    const std::filesystem::path dir = std::filesystem::path(PLASMORIA_ARTIFACT_DIR) / "chime" / std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.wav");
    const std::string fifo = (dir / "fifo.wav").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open would wait for good
    const std::string large = (dir / "large.wav").string();
    std::ofstream(large) << "RIFF";
    std::filesystem::resize_file(large, 3 * 1024 * 1024);  // sparse: costs no disk
    const std::string underTen = (dir / "under_ten_seconds.wav").string();
    writeQuietWav(underTen, 9.9);
    const std::string longer = (dir / "twelve_seconds.wav").string();
    writeQuietWav(longer, 12.0);
    const std::string ogg = (dir / "ogg.wav").string();
    std::ofstream(ogg) << "OggS" << std::string(200, 'x');
    // 2,044 bytes claiming 1 Hz and a byte rate of 0xFFFFFFFF: a duration by the byte rate
    // passes, and decoded to the output's 44.1 kHz it took 8 s and 817 MB.
    const std::string lying = (dir / "lying.wav").string();
    {
        std::ofstream out(lying, std::ios::binary);
        out.write("RIFF", 4);
        putLe(out, 2036, 4);
        out.write("WAVEfmt ", 8);
        putLe(out, 16, 4);
        putLe(out, 1, 2);            // PCM
        putLe(out, 1, 2);            // mono
        putLe(out, 1, 4);            // frames per second
        putLe(out, 0xFFFFFFFFu, 4);  // bytes per second
        putLe(out, 1, 2);            // block align
        putLe(out, 8, 2);            // bits per sample
        out.write("data", 4);
        putLe(out, 2000, 4);
        for (int i = 0; i < 2000; ++i) out.put(static_cast<char>(0x80));
    }
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {fifo, "not a regular file (a FIFO)"},
        {(dir / "folder.wav").string(), "not a regular file (a folder)"},
        {large, "too large (3145728 bytes; a chime has at most 2097152)"},
        {longer, "too long (about 12 s; a chime lasts at most 10 s)"},
        {ogg, "not a WAV file"},
        {lying, "a sample rate of 1 Hz (8000 to 192000 Hz are played)"},
    };
    openOutput();
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        chime.load(c.path.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "plasmoria: cannot load " + c.path + ": " + c.reason + "\n");
        EXPECT_FALSE(chime.loaded()) << c.path;
    }
    testing::internal::CaptureStderr();
    chime.load(underTen.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a chime just under the limit is taken";
    EXPECT_TRUE(chime.loaded());
    std::filesystem::remove_all(dir);
}

}  // namespace
