// MusicPlayer: one music file looping in the background for the whole run.
// The only code that talks to the audio library. Failures leave the game silent.
#pragma once

class MusicPlayer {
public:
    static MusicPlayer& instance();

    void init();                  // opens the default output, 44100 Hz stereo
    void play(const char* path);  // replaces the current music and loops it forever
};
