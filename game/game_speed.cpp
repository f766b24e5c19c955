// GameSpeed: the step scaled by an exact fraction, and the choices in turn.
#include "game/game_speed.h"

bool GameSpeed::offered(int asked) {
    for (const int choice : choices) {
        if (choice == asked) return true;
    }
    return false;
}

void GameSpeed::next() {
    constexpr int count = sizeof choices / sizeof choices[0];
    for (int i = 0; i < count; ++i) {
        if (choices[i] == percent) {
            percent = choices[(i + 1) % count];
            return;
        }
    }
    percent = full;
}

float GameSpeed::step(double seconds) const {
    // 1, 0.75 and 0.5 are exact, so this rounds once, where the step always did.
    return static_cast<float>(seconds * (percent / 100.0));
}

std::string GameSpeed::shown() const { return std::to_string(percent) + " %"; }
