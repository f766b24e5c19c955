// Carry: the click that picks up, and the arrows' steady pace.
#include "game/carry.h"

#include <cstdlib>

#include "render/key_list.h"

namespace {

// Holds the state of a click and of the arrows held, and does the arithmetic on it; moving the
// cell is left to the caller. pressed stores a press for clicked to judge, while arrow keeps a bit
// for each key that steer turns into movement.
constexpr unsigned leftBit = 1;
constexpr unsigned rightBit = 2;
constexpr unsigned upBit = 4;
constexpr unsigned downBit = 8;

// The field's edges, world units.
constexpr float fieldLeft = -50.0f;
constexpr float fieldRight = 50.0f;
constexpr float fieldBottom = 0.0f;
constexpr float fieldTop = 75.0f;

unsigned arrowBit(int code) {
    if (KeyList::left.pressedBy(code)) return leftBit;
    if (KeyList::right.pressedBy(code)) return rightBit;
    if (KeyList::up.pressedBy(code)) return upBit;
    if (KeyList::down.pressedBy(code)) return downBit;
    return 0;
}

float within(float value, float low, float high) { return value < low ? low : value > high ? high : value; }

}  // namespace

void Carry::pressed(int x, int y, double at, bool took) {
    pressTook = took;
    pressX = x;
    pressY = y;
    pressAt = at;
}

bool Carry::clicked(int x, int y, double at) {
    const bool took = pressTook;
    // Cleared whatever the answer, so one press can make at most one click.
    pressTook = false;
    // The tolerance is a square: a press at (100, 100) released at (104, 96) still counts, at
    // (105, 100) not.
    return took && std::abs(x - pressX) <= clickPixels && std::abs(y - pressY) <= clickPixels &&
           at - pressAt <= clickSeconds;
}

void Carry::pickUp(bool withKeys) {
    carrying = true;
    byKeys = withKeys;
}

void Carry::putDown() {
    carrying = false;
    byKeys = false;
}

bool Carry::arrow(int code, bool down) {
    const unsigned bit = arrowBit(code);
    // False leaves the caller free to use the key for something else.
    if (bit == 0) return false;
    arrows = down ? (arrows | bit) : (arrows & ~bit);
    return true;
}

// Opposite arrows cancel out. Right held for 0.5 s adds 9 units, so x goes from 30 to 39, but from
// 45 it stops at 50.
void Carry::steer(double seconds, float& x, float& y) const {
    const double step = keyPace * seconds;
    double dx = 0.0;
    double dy = 0.0;
    if ((arrows & leftBit) != 0) dx -= step;
    if ((arrows & rightBit) != 0) dx += step;
    if ((arrows & upBit) != 0) dy += step;
    if ((arrows & downBit) != 0) dy -= step;
    x = within(static_cast<float>(x + dx), fieldLeft, fieldRight);
    y = within(static_cast<float>(y + dy), fieldBottom, fieldTop);
}
