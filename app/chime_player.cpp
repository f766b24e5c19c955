// ChimePlayer on SDL2_mixer: the sound is decoded once and mixed on a channel of its own,
// so it never interrupts the music.
#include "app/chime_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>

namespace {
constexpr int chimeVolume = MIX_MAX_VOLUME * 3 / 4;  // 0 .. MIX_MAX_VOLUME, soft beside the music
}

ChimePlayer& ChimePlayer::instance() {
    static ChimePlayer player;  // lives until the process ends
    return player;
}

ChimePlayer& ChimePlayer::finishInstance() {
    static ChimePlayer player;  // its own sound, on a channel of its own like the other
    return player;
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
    chunk = path != nullptr ? Mix_LoadWAV(path) : nullptr;
    if (chunk == nullptr) {
        std::string reason = path != nullptr ? Mix_GetError() : "no file named";
        for (char& c : reason) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        std::fprintf(stderr, "plasmoria: cannot load %s: %s\n", name.c_str(),
                     reason.empty() ? "unknown error" : reason.c_str());
        return;
    }
    Mix_VolumeChunk(chunk, chimeVolume);
}

void ChimePlayer::play() {
    if (chunk == nullptr) return;
    Mix_PlayChannel(-1, chunk, 0);  // -1: any free channel; none free, no chime
}
