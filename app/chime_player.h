// ChimePlayer: a short sound played over the music when the player breeds the first
// child close to a target. Talks to the audio library; silent without an output.
#pragma once

// The audio library's sample handle, declared here so that its headers stay in chime_player.cpp.
typedef struct Mix_Chunk Mix_Chunk;

class ChimePlayer {
public:
    static ChimePlayer& instance();

    // Loads the sound once the music's output is open; without an output it keeps silent.
    void load(const char* path);
    void play();  // starts the sound on a free channel beside the music; nothing when not loaded

    bool loaded() const { return chunk != nullptr; }

private:
    Mix_Chunk* chunk = nullptr;  // the decoded sound, or null
};
