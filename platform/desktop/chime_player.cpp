// ChimePlayer on SDL2_mixer: the sound is decoded once and mixed on a channel of its own,
// so it never interrupts the music.
#include "platform/chime_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "render/data_file.h"
#include "platform/desktop/quiet_stderr.h"

namespace {
constexpr int chimeVolume = MIX_MAX_VOLUME * 3 / 4;  // 0 .. MIX_MAX_VOLUME, soft beside the music

uint32_t littleEndian32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The whole sound is decoded into memory at load, so it is weighed before: a RIFF WAVE
// file of at most ChimePlayer::maxFileBytes whose format chunk's byte rate gives at most
// ChimePlayer::maxSeconds. "" when it passes, else the reason. The stream is left at its start.
std::string weigh(std::FILE* stream, long long fileBytes) {
    if (fileBytes > ChimePlayer::maxFileBytes) {
        return "too large (" + std::to_string(fileBytes) + " bytes; a chime has at most " +
               std::to_string(ChimePlayer::maxFileBytes) + ")";
    }
    unsigned char header[12];
    if (std::fread(header, 1, sizeof header, stream) != sizeof header ||
        std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
        return "not a WAV file";
    }
    // Chunks follow one another, each an id, a little-endian length and its bytes (padded to even).
    unsigned char chunk[8];
    while (std::fread(chunk, 1, sizeof chunk, stream) == sizeof chunk) {
        const uint32_t length = littleEndian32(chunk + 4);
        if (std::string(reinterpret_cast<char*>(chunk), 4) == "fmt ") {
            unsigned char format[12];
            if (length < sizeof format || std::fread(format, 1, sizeof format, stream) != sizeof format) break;
            const uint32_t bytesPerSecond = littleEndian32(format + 8);
            if (bytesPerSecond == 0) break;
            const double seconds = static_cast<double>(fileBytes) / bytesPerSecond;
            std::rewind(stream);
            if (seconds > ChimePlayer::maxSeconds) {
                return "too long (about " + std::to_string(static_cast<long long>(seconds)) +
                       " s; a chime lasts at most " + std::to_string(ChimePlayer::maxSeconds) + " s)";
            }
            return "";
        }
        if (std::fseek(stream, static_cast<long>(length) + (length & 1), SEEK_CUR) != 0) break;
    }
    return "not a WAV file (no usable format chunk)";
}
}  // namespace

ChimePlayer::~ChimePlayer() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
}

void ChimePlayer::load(const char* path) {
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
    std::string reason = loadChecked(path);
    if (chunk == nullptr) {
        for (char& c : reason) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        std::fprintf(stderr, "plasmoria: cannot load %s: %s\n", name.c_str(),
                     reason.empty() ? "unknown error" : reason.c_str());
        return;
    }
    Mix_VolumeChunk(chunk, chimeVolume);
}

std::string ChimePlayer::loadChecked(const char* path) {
    // Opened and checked here, not by the library: a FIFO or a folder is refused at once.
    DataFile file(path);
    std::FILE* stream = file.releaseStream();
    if (stream == nullptr) return file.reason();
    const std::string refused = weigh(stream, file.size());
    SDL_RWops* source = refused.empty() ? SDL_RWFromFP(stream, SDL_TRUE) : nullptr;
    if (source == nullptr) {
        std::fclose(stream);
        return refused.empty() ? SDL_GetError() : refused;
    }
    {
        QuietStderr quiet;  // a decoder may print its own lines about a damaged file
        chunk = Mix_LoadWAV_RW(source, 1);  // 1: closes the file, also on failure
    }
    return chunk != nullptr ? "" : "cannot be decoded: " + std::string(Mix_GetError());
}

void ChimePlayer::play() {
    if (chunk == nullptr) return;
    Mix_PlayChannel(-1, chunk, 0);  // -1: any free channel; none free, no chime
}
