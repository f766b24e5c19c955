// Settings: the player's choices that the game keeps between runs, and the text they are
// kept as: one `key value` a line, # comments and blank lines allowed, keys this version
// does not know (a newer one may add some) skipped.
#pragma once

#include <cstddef>
#include <string>

#include "game/game_speed.h"

struct Settings {
    // Longer texts are taken as damaged: no settings file of the game comes near it.
    static constexpr size_t maxTextBytes = 64 * 1024;

    bool muted = false;       // `muted yes|no`: no music or chimes
    bool fullScreen = false;  // `full-screen yes|no`: the window takes the whole screen
    GameSpeed speed;          // `speed 100|75|50`: the pace of play, percent
    bool calmMotion = false;  // `calm-motion yes|no`: the drawing's own motion stilled

    // Reads text into out; a key the text does not give (an older game's file) keeps its
    // value in `defaults`. False when it is damaged (too long, a line that is no `key
    // value`, a known key given twice, or a value it cannot take): out is then left at
    // the defaults and problem says in a short phrase what and on which line.
    static bool parse(const std::string& text, Settings& out, std::string& problem, const Settings& defaults);
    static bool parse(const std::string& text, Settings& out, std::string& problem);
    // The text parse reads back to these settings, after a first comment line saying
    // what the file is.
    std::string format() const;
};
