// Carry: a cell carried under the pointer with no button held, for players who cannot
// hold a drag. A click (a left press released within a few pixels and 300 ms, the press
// having taken a cell) or Enter picks the selected cell up; the population's drag then
// holds it exactly as a held button would, until the next press, Enter, Escape or the
// right button puts it down. The arrows move a cell carried by the keys at a steady
// pace. Plain state and arithmetic: Pointer carries out the picks, drags and releases.
#pragma once

class Carry {
public:
    static constexpr int clickPixels = 4;        // window pixels either way from the press
    static constexpr double clickSeconds = 0.3;  // frame-clock seconds from press to release
    static constexpr float keyPace = 18.0f;      // world units a second while an arrow is held

    bool carrying = false;  // the drag holds the selected cell with no button down
    bool byKeys = false;    // the drag's point is moved by the arrows, not by the pointer
    // The left press that put a cell down is still held: it drags nothing until let go.
    bool putDownHeld = false;

    // A left press in play at window pixel (x, y), frame-clock seconds at; took: its
    // pick and drag hold a cell.
    void pressed(int x, int y, double at, bool took);
    // Whether a left release at (x, y), at, ends a click that took a cell; forgets the press.
    bool clicked(int x, int y, double at);
    // Picks up or puts down: the state after the population's drag began or ended.
    void pickUp(bool withKeys);
    void putDown();

    // The arrows held, as KeyList codes; true when the code is an arrow's.
    bool arrow(int code, bool down);
    void letGoOfArrows() { arrows = 0; }
    bool steering() const { return arrows != 0; }
    // The drag's point moved by the arrows held over seconds, kept within the field
    // (x -50 .. 50, y 0 .. 75, world units).
    void steer(double seconds, float& x, float& y) const;

private:
    bool pressTook = false;
    int pressX = 0;  // window pixels
    int pressY = 0;
    double pressAt = 0.0;  // frame-clock seconds
    unsigned arrows = 0;   // one bit per arrow held: left, right, up, down
};
