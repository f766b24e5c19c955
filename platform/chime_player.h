// ChimePlayer: a short sound played over the music: one for the first child the player
// breeds close to a target, another for the finish. The desktop's audio library
// (platform/desktop/chime_player.cpp) or the page's Web Audio (platform/web/chime_player.cpp)
// keeps the sound behind this interface; silent without an output.
#pragma once

#include <memory>

class ChimePlayer {
public:
    // The sound is decoded whole at load, so a larger file is refused before: 10 s of
    // 48 kHz stereo 16-bit is 1.92 MB, and the shipped chime lasts 1.6 s.
    static constexpr long long maxFileBytes = 2 * 1024 * 1024;
    static constexpr int maxSeconds = 10;  // by the data the file holds, its frame size and rate

    ChimePlayer();
    ~ChimePlayer();  // frees the sound; the music player, made before it, closes the output after
    ChimePlayer(const ChimePlayer&) = delete;
    ChimePlayer& operator=(const ChimePlayer&) = delete;

    // Loads the sound once the music's output is open; without an output it keeps silent.
    void load(const char* path);
    void play();  // starts the sound on a free channel beside the music; nothing when not loaded

    bool loaded() const;

private:
    struct State;  // the platform's own: the decoded sound, or its name in the page
    std::unique_ptr<State> state;
};
