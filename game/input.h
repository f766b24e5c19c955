// Input: what the player did since the last frame, as data. The platform's callbacks
// only record here (in the order it happened); the game consumes it all once at the
// start of the next frame.
#pragma once

#include <vector>

#include "render/key_list.h"

class Input {
public:
    // The button and state numbers every platform reports, as GLUT numbers them.
    static constexpr int leftButton = 0;
    static constexpr int buttonCount = 3;  // left, middle, right; wheel steps come as 3 and 4
    // Keys without a character come as these, beyond every character (KeyList's).
    static constexpr int keyF1 = KeyList::f1;
    static constexpr int keyF11 = KeyList::f11;

    struct Event {
        enum class Kind { Press, Release, Motion, Key, KeyUp, Hidden };
        Kind kind = Kind::Motion;
        int button = 0;  // Press and Release: the button; may be beyond buttonCount
        int x = 0;       // window pixels, origin top left
        int y = 0;
        int key = 0;     // Key, KeyUp: the character, or a KeyList code beyond every character
    };

    void press(int button, int x, int y);
    void release(int button, int x, int y);
    void move(int x, int y);
    void key(int character);
    // A key let go of: the game follows only the arrows' (held, they move a carried cell).
    void keyUp(int code);
    // The window was hidden (minimised, or covered whole): play pauses.
    void hidden();

    // Whether the button is down after everything recorded so far.
    bool isDown(int button) const;
    bool anyDown() const;
    // Whether anything was recorded since the last take.
    bool pending() const { return !events.empty(); }

    // The events since the last take, in order; leaves none.
    std::vector<Event> take();

private:
    std::vector<Event> events;
    bool down[buttonCount] = {false, false, false};
};
