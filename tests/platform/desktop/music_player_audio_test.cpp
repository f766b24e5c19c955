// MusicPlayer through SDL's file-writing and silent audio drivers: a test tone fades in
// and loops, a second play replaces the first, and every failure leaves the caller running
// with one line on stderr.
#include "platform/music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rate = 44100;                 // frames per second
constexpr int bytesPerFrame = 4;            // 16-bit stereo
constexpr double pi = 3.14159265358979323846;

std::string artifact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(PLASMORIA_ARTIFACT_DIR) / "music";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void putLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit stereo PCM WAV holding `seconds` of a sine tone, the same on both channels.
void writeToneWav(const std::string& path, double frequency, int amplitude, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * bytesPerFrame;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);                    // fmt chunk size
    putLe(out, 1, 2);                     // PCM
    putLe(out, 2, 2);                     // channels
    putLe(out, rate, 4);                  // frames per second
    putLe(out, rate * bytesPerFrame, 4);  // bytes per second
    putLe(out, bytesPerFrame, 2);         // block align
    putLe(out, 16, 2);                    // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * pi * frequency * i / rate)));
        putLe(out, static_cast<uint16_t>(sample), 2);
        putLe(out, static_cast<uint16_t>(sample), 2);
    }
}

uintmax_t fileSize(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Waits until the output file holds at least `bytes`; false when it stops growing for good.
bool waitForOutput(const std::string& path, uintmax_t bytes) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fileSize(path) < bytes) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<int16_t> readLeftChannel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left;
    for (size_t i = 0; i + bytesPerFrame <= bytes.size(); i += bytesPerFrame) {
        const auto lo = static_cast<uint8_t>(bytes[i]);
        const auto hi = static_cast<uint8_t>(bytes[i + 1]);
        left.push_back(static_cast<int16_t>(lo | (hi << 8)));
    }
    return left;
}

// The output the next opened player writes to, through SDL's disk driver: a fresh file
// under the artifacts. The driver sleeps this many ms per chunk instead of a chunk's real
// length (46 ms), so seconds of output take a fraction of that.
std::string diskOutput(const std::string& name) {
    const std::string output = artifact(name);
    std::filesystem::remove(output);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    return output;
}

// Closes the output (its file then holds everything mixed) and forgets the driver.
void closeDiskOutput() {
    Mix_CloseAudio();
    SDL_Quit();
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) unsetenv(name);
}

struct Window {
    double rms = 0;
    int crossings = 0;  // sign changes, two per cycle of a tone
};

Window measure(const std::vector<int16_t>& samples, size_t from, size_t count) {
    Window w;
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i > from && (samples[i - 1] < 0) != (samples[i] < 0)) ++w.crossings;
    }
    w.rms = std::sqrt(sum / static_cast<double>(count));
    return w;
}

struct Tone {
    const char* name;
    double frequency;  // Hz
    int amplitude;     // peak sample value
};

// Checks every tenth of a second in [from, from + seconds) against the tone and
// reports the first window that does not hold it.
void expectTone(const std::vector<int16_t>& samples, size_t from, double seconds, const Tone& tone,
                const std::string& file) {
    const size_t window = rate / 10;
    const size_t windows = static_cast<size_t>(seconds * 10);
    ASSERT_LE(from + windows * window, samples.size()) << "not enough output for " << tone.name << " in " << file;
    const double expectedRms = tone.amplitude / std::sqrt(2.0);
    const double expectedCrossings = 2 * tone.frequency / 10;
    for (size_t k = 0; k < windows; ++k) {
        const Window w = measure(samples, from + k * window, window);
        if (std::abs(w.rms - expectedRms) > expectedRms * 0.1 || std::abs(w.crossings - expectedCrossings) > 3) {
            ADD_FAILURE() << "expected " << tone.name << " (rms " << expectedRms << ", " << expectedCrossings
                          << " zero crossings) at " << static_cast<double>(from + k * window) / rate
                          << " s of " << file << ", found rms " << w.rms << " and " << w.crossings
                          << " zero crossings";
            return;
        }
    }
}

// Runs `body` in a fresh process (the audio library is opened once per process) and
// expects it to come back normally and print `stderrPattern`.
#define EXPECT_RETURNS_AND_PRINTS(body, stderrPattern)                                      \
    do {                                                                                    \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                     \
        EXPECT_EXIT(                                                                        \
            {                                                                               \
                body;                                                                       \
                std::exit(0);                                                               \
            },                                                                              \
            testing::ExitedWithCode(0), stderrPattern);                                     \
    } while (false)

}  // namespace

TEST(MusicPlayerDisk, LoopsTheMusicAndASecondPlayReplacesTheFirst) {
    const Tone toneA{"tone A", 440, 8000};
    const Tone toneB{"tone B", 1000, 20000};
    const std::string wavA = artifact("tone_a.wav");
    const std::string wavB = artifact("tone_b.wav");
    writeToneWav(wavA, toneA.frequency, toneA.amplitude, 1.0);
    writeToneWav(wavB, toneB.frequency, toneB.amplitude, 1.0);

    const std::string output = diskOutput("disk_output.raw");

    MusicPlayer player;
    player.init();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the output did not open";
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(channels, 2);
    ASSERT_EQ(format, AUDIO_S16SYS);
    // The name sound servers give the stream (PulseAudio and PipeWire read both).
    for (const char* hint : {SDL_HINT_APP_NAME, SDL_HINT_AUDIO_DEVICE_APP_NAME}) {
        const char* name = SDL_GetHint(hint);
        EXPECT_STREQ(name != nullptr ? name : "(unset)", "Plasmoria") << hint;
    }

    const uintmax_t secondBytes = rate * bytesPerFrame;
    player.play(wavA.c_str());
    ASSERT_TRUE(waitForOutput(output, 4 * secondBytes)) << "the disk driver stopped writing";
    player.play(wavB.c_str());
    const uintmax_t switchedAt = fileSize(output) / bytesPerFrame;  // frames
    ASSERT_TRUE(waitForOutput(output, (switchedAt + 2 * rate) * bytesPerFrame));
    closeDiskOutput();

    const std::vector<int16_t> samples = readLeftChannel(output);
    size_t onset = 0;
    while (onset < samples.size() && std::abs(samples[onset]) < 100) ++onset;
    ASSERT_LT(onset, static_cast<size_t>(rate / 2)) << "the music did not start at once: " << output;
    // It rises from silence, then holds: nearly three seconds of a one-second file, so it
    // started over twice without falling silent or fading again.
    const size_t fade = static_cast<size_t>(MusicPlayer::fadeInMs) * rate / 1000;
    const double fullRms = toneA.amplitude / std::sqrt(2.0);
    EXPECT_LT(measure(samples, onset, rate / 20).rms, fullRms * 0.25) << "no fade-in: " << output;
    EXPECT_LT(measure(samples, onset, rate / 20).rms, measure(samples, onset + fade / 2, rate / 20).rms);
    expectTone(samples, onset + fade, 2.5, toneA, output);
    // Whatever was mixed before the switch may still be written; after that only B, once faded in.
    expectTone(samples, static_cast<size_t>(switchedAt) + rate / 4 + fade, 1.2, toneB, output);
}

TEST(MusicPlayerFailures, DummyOutputPlaysWithoutAWord) {
    const std::string wav = artifact("tone_dummy.wav");
    writeToneWav(wav, 440, 8000, 0.2);
    EXPECT_RETURNS_AND_PRINTS(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            MusicPlayer player;
            player.init();
            player.play(wav.c_str());
            player.play(wav.c_str());
        },
        "^$");
}

TEST(MusicPlayerFailures, NoOutputDeviceIsNamedOnceAndPlayStaysQuiet) {
    EXPECT_RETURNS_AND_PRINTS(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            MusicPlayer player;
            player.init();
            player.play("./audio/backgroundmusic.mp3");
        },
        "^plasmoria: no sound: [^\n]+\n$");
}

TEST(MusicPlayerFailures, PlayBeforeInitIsNamedAndDoesNothing) {
    EXPECT_RETURNS_AND_PRINTS(MusicPlayer().play("./audio/backgroundmusic.mp3"),
                              "^plasmoria: cannot play \\./audio/backgroundmusic\\.mp3: [^\n]+\n$");
}

TEST(MusicPlayerFailures, MissingOrUndecodableFilesAreNamedAndLeaveTheGameSilent) {
    const std::string garbage = artifact("garbage.wav");
    {
        std::ofstream out(garbage, std::ios::binary);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919) % 251));
    }
    const std::string truncated = artifact("truncated.wav");
    {
        std::ofstream out(truncated, std::ios::binary);
        out.write("RIFF\x24\x00\x00\x00WAVEfmt ", 16);  // the header stops in the middle
    }
    const std::string missing = artifact("no-such-file.mp3");
    std::filesystem::remove(missing);
    // An MPEG frame header and then noise: the MP3 decoder prints its own lines about it.
    const std::string damaged = artifact("damaged.mp3");
    {
        std::ofstream out(damaged, std::ios::binary);
        out.write("\xff\xfb\x90\x64", 4);
        for (int i = 0; i < 30000; ++i) out.put(static_cast<char>((i * 7919 + i / 13) % 251));
    }
    const std::string fifo = artifact("fifo.mp3");
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open would wait for good
    const std::string folder = artifact("folder.mp3");
    std::filesystem::create_directories(folder);
    // Sparse: a gigabyte that costs no disk, and that the decoder would scan whole.
    const std::string huge = artifact("huge.mp3");
    std::ofstream(huge) << "ID3";
    std::filesystem::resize_file(huge, 1LL << 30);
    struct Case {
        std::string path;
        std::string pattern;  // the file and the reason
    };
    const Case cases[] = {{missing, "no-such-file\\.mp3: No such file or directory"},
                          {garbage, "garbage\\.wav: cannot be decoded: [^\n]+"},
                          {truncated, "truncated\\.wav: cannot be decoded: [^\n]+"},
                          {damaged, "damaged\\.mp3: cannot be decoded: [^\n]+"},
                          {fifo, "fifo\\.mp3: not a regular file \\(a FIFO\\)"},
                          {folder, "folder\\.mp3: not a regular file \\(a folder\\)"},
                          {huge, "huge\\.mp3: too large \\(1073741824 bytes; the music may have at most 33554432\\)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_RETURNS_AND_PRINTS(
            {
                setenv("SDL_AUDIODRIVER", "dummy", 1);
                MusicPlayer player;
                player.init();
                player.play(c.path.c_str());
            },
            "^plasmoria: cannot play [^\n]*" + c.pattern + "\n$");
    }
    std::filesystem::remove(huge);  // sparse, but a copy of the artifacts would not be
}

// Paused or muted, the music fades to silence and stays silent; heard again, the tone
// comes back. A player told before it plays that it is not to be heard starts silent.
TEST(MusicPlayerDisk, FallsSilentWhenNotAudibleAndComesBack) {
    const Tone tone{"tone", 440, 8000};
    const std::string wav = artifact("tone_quiet.wav");
    writeToneWav(wav, tone.frequency, tone.amplitude, 1.0);
    const std::string output = diskOutput("disk_quiet.raw");

    const uintmax_t secondBytes = rate * bytesPerFrame;
    MusicPlayer player;
    player.init();
    ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1) << "the output did not open";
    player.setAudible(false);
    player.play(wav.c_str());
    ASSERT_TRUE(waitForOutput(output, 2 * secondBytes));
    const size_t heard = fileSize(output) / bytesPerFrame;
    player.setAudible(true);
    ASSERT_TRUE(waitForOutput(output, (heard + 2 * rate) * bytesPerFrame));
    const size_t silenced = fileSize(output) / bytesPerFrame;
    player.setAudible(false);
    ASSERT_TRUE(waitForOutput(output, (silenced + 2 * rate) * bytesPerFrame));
    closeDiskOutput();

    const std::vector<int16_t> samples = readLeftChannel(output);
    ASSERT_GE(samples.size(), silenced + 2 * rate) << output;
    int16_t loudestBefore = 0;
    for (size_t i = 0; i < heard; ++i) loudestBefore = std::max<int16_t>(loudestBefore, std::abs(samples[i]));
    EXPECT_EQ(loudestBefore, 0) << "a player not to be heard played: " << output;
    // Heard: the tone, after its fade-in and whatever the driver had mixed ahead.
    const size_t fade = static_cast<size_t>(MusicPlayer::fadeInMs) * rate / 1000;
    expectTone(samples, heard + fade + rate / 4, 1.0, tone, output);
    // Silent again: after the fade-out (and the chunks mixed ahead), nothing for a second.
    const size_t quietFrom = silenced + static_cast<size_t>(MusicPlayer::fadeOutMs) * rate / 1000 + rate / 4;
    EXPECT_LT(measure(samples, quietFrom, rate).rms, 1.0) << "the music played on: " << output;
}
