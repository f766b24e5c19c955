// ChimePlayer on SDL2_mixer: the sound is decoded once and mixed on a channel of its own,
// so it never interrupts the music.
#include "platform/chime_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/quiet_stderr.h"
#include "platform/desktop/wav_header.h"
#include "render/say_line.h"
#include "render/data_file.h"

namespace {
constexpr int chimeVolume = MIX_MAX_VOLUME * 3 / 4;  // 0 .. MIX_MAX_VOLUME, soft beside the music

// The whole sound is decoded into memory at load, so it is weighed before, by what the
// file holds: at most ChimePlayer::maxFileBytes, and a WAV header whose fields agree
// (WavHeader) with at most ChimePlayer::maxSeconds of sound in its data. "" when it
// passes, else the reason; `bytes` receives the whole file.
std::string weigh(std::FILE* stream, long long fileBytes, std::vector<unsigned char>& bytes) {
    if (fileBytes > ChimePlayer::maxFileBytes) {
        return "too large (" + std::to_string(fileBytes) + " bytes; a chime has at most " +
               std::to_string(ChimePlayer::maxFileBytes) + ")";
    }
    bytes.resize(static_cast<size_t>(fileBytes));
    if (std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return "cannot be read whole";
    const WavHeader header = WavHeader::read(bytes.data(), bytes.size());
    if (!header.problem().empty()) return header.problem();
    const double seconds = header.seconds();
    if (seconds > ChimePlayer::maxSeconds) {
        return "too long (about " + std::to_string(static_cast<long long>(seconds)) + " s; a chime lasts at most " +
               std::to_string(ChimePlayer::maxSeconds) + " s)";
    }
    return "";
}
}  // namespace

struct ChimePlayer::State {
    Mix_Chunk* chunk = nullptr;  // the decoded sound, or null

    std::string loadChecked(const char* path);  // sets chunk; "" or why it did not load
};

ChimePlayer::ChimePlayer() : state(std::make_unique<State>()) {}

ChimePlayer::~ChimePlayer() {
    if (state->chunk != nullptr) Mix_FreeChunk(state->chunk);
}

bool ChimePlayer::loaded() const { return state->chunk != nullptr; }

void ChimePlayer::load(const char* path) {
    Mix_Chunk*& chunk = state->chunk;
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // No output: the music player has said so already, and the game stays silent.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return;
    const std::string name = path != nullptr ? path : "(no file)";
    const std::string reason = state->loadChecked(path);
    if (chunk == nullptr) {
        sayLine("cannot load %s: %s", name.c_str(),
                     reason.empty() ? "unknown error" : reason.c_str());
        return;
    }
    Mix_VolumeChunk(chunk, chimeVolume);
}

std::string ChimePlayer::State::loadChecked(const char* path) {
    // Opened and checked here, not by the library: a FIFO or a folder is refused at once.
    DataFile file(path);
    std::FILE* stream = file.releaseStream();
    if (stream == nullptr) return file.reason();
    // The decoder gets the very bytes that were weighed.
    std::vector<unsigned char> bytes;
    const std::string refused = weigh(stream, file.size(), bytes);
    std::fclose(stream);
    if (!refused.empty()) return refused;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return SDL_GetError();
    {
        QuietStderr quiet;  // a decoder may print its own lines about a damaged file
        chunk = Mix_LoadWAV_RW(source, 1);  // 1: frees the source, also on failure
    }
    return chunk != nullptr ? "" : "cannot be decoded: " + std::string(Mix_GetError());
}

void ChimePlayer::play() {
    if (state->chunk == nullptr) return;
    Mix_PlayChannel(-1, state->chunk, 0);  // -1: any free channel; none free, no chime
}
