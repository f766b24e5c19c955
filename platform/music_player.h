// MusicPlayer: one music file looping in the background for the whole run, on the
// desktop's audio library (platform/desktop/music_player.cpp) or the page's Web Audio
// (platform/web/music_player.cpp), each keeping its own state behind this interface.
// Failures leave the game silent.
#pragma once

#include <memory>

class MusicPlayer {
public:
    // A new piece rises from silence over this long; its loop joins without a fade.
    static constexpr int fadeInMs = 400;
    // Paused or muted, the music falls silent over this long.
    static constexpr int fadeOutMs = 300;
    // A larger file is refused before the decoder reads it (which scans it whole at
    // open): 32 MiB is over 13 minutes of 320 kbit/s MP3; the shipped music is 1 MB.
    static constexpr long long maxFileBytes = 32LL * 1024 * 1024;

    MusicPlayer();
    // Stops the music and closes the output it opened.
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    void init();                  // opens the default output, 44100 Hz stereo; once
    void play(const char* path);  // replaces the current music and loops it forever
    // Fades the music out (false), or back in where it fell silent (true); nothing when it
    // is already so. Music played while not audible waits, silent, to be heard.
    void setAudible(bool on);

private:
    struct State;  // the platform's own: the output, the music and where it fell silent
    std::unique_ptr<State> state;
};
