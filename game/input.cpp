// Input: the record of events between two frames.
#include "game/input.h"

#include <utility>

void Input::press(int button, int x, int y) {
    // Wheel steps come as buttons 3 and 4, past the end of down, so they are recorded as events
    // but never count as held.
    if (button >= 0 && button < buttonCount) down[button] = true;
    events.push_back({Event::Kind::Press, button, x, y, 0});
}

void Input::release(int button, int x, int y) {
    if (button >= 0 && button < buttonCount) down[button] = false;
    events.push_back({Event::Kind::Release, button, x, y, 0});
}

void Input::move(int x, int y) { events.push_back({Event::Kind::Motion, 0, x, y, 0}); }

void Input::key(int character) { events.push_back({Event::Kind::Key, 0, 0, 0, character}); }

void Input::keyUp(int code) { events.push_back({Event::Kind::KeyUp, 0, 0, 0, code}); }

void Input::hidden() { events.push_back({Event::Kind::Hidden, 0, 0, 0, 0}); }

bool Input::isDown(int button) const { return button >= 0 && button < buttonCount && down[button]; }

bool Input::anyDown() const { return down[0] || down[1] || down[2]; }

std::vector<Input::Event> Input::take() {
    std::vector<Event> taken;
    // Swapping with an empty vector hands the events over in order and leaves none, so pending()
    // turns false. down is untouched: a button held across frames still reads as down after its
    // press was taken.
    taken.swap(events);
    return taken;
}
