// ChimePlayer: a short sound played over the music: one for the first child the player
// breeds close to a target, another for the finish. Talks to the audio library; silent
// without an output.
#pragma once

// The audio library's sample handle, declared here so that its headers stay in chime_player.cpp.
typedef struct Mix_Chunk Mix_Chunk;

class ChimePlayer {
public:
    static ChimePlayer& instance();        // the first child's chime
    static ChimePlayer& finishInstance();  // the finish's chime

    // Loads the sound once the music's output is open; without an output it keeps silent.
    void load(const char* path);
    void play();  // starts the sound on a free channel beside the music; nothing when not loaded

    bool loaded() const { return chunk != nullptr; }

private:
    Mix_Chunk* chunk = nullptr;  // the decoded sound, or null
};
