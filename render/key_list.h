// KeyList: every key the game answers, as the keys overlay lists it, with the codes that
// press it: one table for the overlay's list (overlay_draw.cpp), the controls
// (game/stream_controls.cpp), the notebook (game/notebook_screen.cpp), the keys of play
// without a pointer (game/pointer.cpp, game/carry.cpp) and Escape in the core. A code is a
// character, or one of the function keys below, beyond every character.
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
constexpr int shiftTab = 0x100 + 9;
constexpr int arrowLeft = 0x100 + 37;  // the arrows in the order browsers number them
constexpr int arrowUp = 0x100 + 38;
constexpr int arrowRight = 0x100 + 39;
constexpr int arrowDown = 0x100 + 40;

// Play without a pointer: Tab selects, Enter picks up and puts down, the arrows move.
constexpr GameKey select{"Tab, Shift Tab", "select the next cell", {'\t', shiftTab, 0}};
constexpr GameKey carry{"Enter", "pick up, put down", {'\r', '\n', 0}};
constexpr GameKey arrows{"Arrows", "move the cell carried", {0, 0, 0}};  // listed; pressed by these:
constexpr GameKey left{"Left", "", {arrowLeft, 0, 0}};
constexpr GameKey right{"Right", "", {arrowRight, 0, 0}};
constexpr GameKey up{"Up", "", {arrowUp, 0, 0}};
constexpr GameKey down{"Down", "", {arrowDown, 0, 0}};

constexpr GameKey pause{"P, Space", "pause, play on", {'p', 'P', ' '}};
constexpr GameKey mute{"M", "sound off, on", {'m', 'M', 0}};
constexpr GameKey fullScreen{"F11", "full screen", {f11, 0, 0}};
constexpr GameKey newStream{"N", "a new stream", {'n', 'N', 0}};
constexpr GameKey speed{"G", "game speed 100, 75, 50 %", {'g', 'G', 0}};
constexpr GameKey calmMotion{"C", "calm motion on, off", {'c', 'C', 0}};
constexpr GameKey notebook{"L", "the lab notebook", {'l', 'L', 0}};
constexpr GameKey savePage{"S", "keep the notebook's page", {'s', 'S', 0}};
constexpr GameKey keys{"F1, ?", "these keys", {f1, '?', 0}};
// Escape closes what is open; with nothing open the desktop quits and a page pauses (a
// page is left by closing its tab).
constexpr GameKey quit{"Esc", "close, put down, or quit", {escape, 0, 0}};
constexpr GameKey closeOrPause{"Esc", "close, put down, or pause", {escape, 0, 0}};
// On the title only, after a finish, and while watching a replay, so not in the list over the field.
constexpr GameKey daily{"D", "today's stream", {'d', 'D', 0}};
constexpr GameKey watchReplay{"R", "watch the replay", {'r', 'R', 0}};
constexpr GameKey faster{"->", "a replay 4x faster, or back", {arrowRight, 0, 0}};

// The keys overlay's list, in its order (after the drag and the click, which are no keys).
constexpr const GameKey* listed[] = {&select, &carry, &arrows, &pause, &mute, &fullScreen,
                                     &newStream, &speed, &calmMotion, &notebook, &keys, &quit};

}  // namespace KeyList
