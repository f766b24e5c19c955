// KeyList: every key the game answers, as the keys overlay lists it, with the codes that
// press it: one table for the overlay's list (overlay_draw.cpp), the controls
// (game/stream_controls.cpp), the notebook (game/notebook_screen.cpp) and Escape on the
// the core. A code is a character, or one of the function keys below, beyond every character.
#pragma once

struct GameKey {
    const char* caps;  // as the list shows the key: "P, Space"
    const char* does;  // what it does: "pause, play on"
    int codes[3];      // what presses it; 0 for none

    constexpr bool pressedBy(int code) const {
        return code != 0 && (codes[0] == code || codes[1] == code || codes[2] == code);
    }
};

namespace KeyList {

// Keys without a character, as the platforms record them.
constexpr int f1 = 0x100 + 1;
constexpr int f11 = 0x100 + 11;
constexpr int escape = 27;

constexpr GameKey pause{"P, Space", "pause, play on", {'p', 'P', ' '}};
constexpr GameKey mute{"M", "sound off, on", {'m', 'M', 0}};
constexpr GameKey fullScreen{"F11", "full screen", {f11, 0, 0}};
constexpr GameKey newStream{"N", "a new stream", {'n', 'N', 0}};
constexpr GameKey notebook{"L", "the lab notebook", {'l', 'L', 0}};
constexpr GameKey savePage{"S", "keep the notebook's page", {'s', 'S', 0}};
constexpr GameKey keys{"F1, ?", "these keys", {f1, '?', 0}};
// Escape closes what is open; with nothing open the desktop quits and a page pauses (a
// page is left by closing its tab).
constexpr GameKey quit{"Esc", "close what is open, or quit", {escape, 0, 0}};
constexpr GameKey closeOrPause{"Esc", "close what is open, or pause", {escape, 0, 0}};

// The keys overlay's list, in its order (after the drag, which is no key).
constexpr const GameKey* listed[] = {&pause, &mute, &fullScreen, &newStream, &notebook, &keys, &quit};

}  // namespace KeyList
