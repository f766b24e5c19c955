// MusicPlayer on SDL2_mixer: opens the default output and loops one music file.
// Mixing runs on SDL's audio thread, so nothing here holds up a frame.
#include "platform/music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <memory>
#include <string>

#include "render/data_file.h"
#include "platform/desktop/quiet_stderr.h"
#include "render/say_line.h"

namespace {
constexpr int outputRate = 44100;   // Hz
constexpr int outputChannels = 2;   // stereo
constexpr int chunkSamples = 2048;  // samples per channel mixed at a time, about 46 ms

// Names a failure on stderr in one line, whatever the library's message holds.
void report(const std::string& what, const char* reason) {
    sayLine("%s: %s", what.c_str(), reason != nullptr && *reason ? reason : "unknown error");
}
}  // namespace

struct MusicPlayer::State {
    enum class Output { NotTried, Failed, Open };
    Output output = Output::NotTried;  // state of the audio output
    Mix_Music* music = nullptr;        // the music playing, or null
    bool audible = true;               // heard, or faded out
    double silentAt = 0.0;             // seconds into the music where it last fell silent
};

MusicPlayer::MusicPlayer() : state(std::make_unique<State>()) {}

MusicPlayer::~MusicPlayer() {
    Mix_Music*& music = state->music;
    if (music != nullptr) Mix_FreeMusic(music);
    if (state->output == State::Output::Open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void MusicPlayer::init() {
    using Output = State::Output;
    Output& output = state->output;
    if (output != Output::NotTried) return;  // a failure is named once, not at every call
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into events nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The name a volume mixer shows for the sound stream (SDL_APP_NAME in the environment
    // still wins).
    SDL_SetHint(SDL_HINT_APP_NAME, "Plasmoria");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Plasmoria");
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        output = Output::Failed;
        report("no sound", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(outputRate, MIX_DEFAULT_FORMAT, outputChannels, chunkSamples) != 0) {
        output = Output::Failed;
        report("no sound", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    output = Output::Open;
}

void MusicPlayer::play(const char* path) {
    using Output = State::Output;
    const Output output = state->output;
    Mix_Music*& music = state->music;
    const std::string name = path != nullptr ? path : "(no file)";
    if (output != Output::Open) {
        // A failed init has named the reason already; only a missing init is news.
        if (output == Output::NotTried) report("cannot play " + name, "sound output not opened");
        return;
    }
    if (music != nullptr) {
        Mix_FreeMusic(music);  // stops it first when it is playing
        music = nullptr;
    }
    if (path == nullptr) {
        report("cannot play " + name, "no file named");
        return;
    }
    // Opened and checked here, not by the library: a FIFO or a folder is refused at once.
    DataFile file(path);
    if (file.ok() && file.size() > maxFileBytes) {
        report("cannot play " + name, ("too large (" + std::to_string(file.size()) + " bytes; the music may have at most " +
                                       std::to_string(maxFileBytes) + ")").c_str());
        return;
    }
    std::FILE* stream = file.releaseStream();
    SDL_RWops* source = stream != nullptr ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (source == nullptr) {
        if (stream != nullptr) std::fclose(stream);
        report("cannot play " + name, stream != nullptr ? SDL_GetError() : file.reason().c_str());
        return;
    }
    {
        QuietStderr quiet;  // the MP3 decoder prints its own lines about a damaged file
        music = Mix_LoadMUS_RW(source, 1);  // 1: the music closes the file, also on failure
    }
    if (music == nullptr) {
        report("cannot play " + name, ("cannot be decoded: " + std::string(Mix_GetError())).c_str());
        return;
    }
    state->silentAt = 0.0;
    if (!state->audible) return;  // setAudible(true) starts it
    if (Mix_FadeInMusic(music, -1, fadeInMs) != 0) {  // -1: start over at the end, forever
        report("cannot play " + name, Mix_GetError());
        Mix_FreeMusic(music);
        music = nullptr;
    }
}

void MusicPlayer::setAudible(bool on) {
    if (on == state->audible) return;
    state->audible = on;
    Mix_Music* music = state->music;
    double& silentAt = state->silentAt;
    if (music == nullptr) return;
    if (!on) {
        // Where it is now, so that it comes back there; a decoder that cannot tell starts over.
        const double position = Mix_GetMusicPosition(music);
        silentAt = position > 0.0 ? position : 0.0;
        Mix_FadeOutMusic(fadeOutMs);
        return;
    }
    if (Mix_FadeInMusicPos(music, -1, fadeInMs, silentAt) != 0 && Mix_FadeInMusic(music, -1, fadeInMs) != 0) {
        report("cannot play the music again", Mix_GetError());
    }
}
