// Pointer: the mouse buttons, the pointer's world position, and what a press,
// a drag or a hover does on each screen.
#pragma once

#include <cstdint>

class Pointer {
public:
    static Pointer& instance();

    // The button and state numbers every shell reports, as GLUT numbers them.
    static constexpr int leftButton = 0;
    static constexpr int pressed = 0;
    static constexpr int released = 1;

    float worldX = 0.0f;                // world units, after the latest motion event or left press in play
    float worldY = 0.0f;
    int16_t buttons[3] = {1, 1, 1};     // pressed or released, for left, middle, right

    void onButton(int button, int state, int x, int y);
    // What any press does on the title and the instructions: the next screen. Whether
    // there was one (false in play). Keys that move on as a press does call it too.
    bool advanceScreen();
    void onMotion(int x, int y);
    void onPassiveMotion(int x, int y);
    // Once a play frame: while the left button is held, the drag is applied again at the
    // pointer's last position, so a cell held still stays where the pointer put it.
    void holdDrag();
    void toWorld(double windowX, double windowY);  // window pixels, origin top-left

private:
    Pointer() = default;
};
