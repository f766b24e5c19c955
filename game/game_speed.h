// GameSpeed: how fast play runs, as a share of the rules' own pace: 100, 75 or 50
// percent. The world's steps and the play clock are scaled by it; the frame clock, the
// drawing and the world's rules are not, so a slower game is the same stream, seen for
// longer. A player who needs more time chooses it; a run played below 100 % is assisted.
#pragma once

#include <string>

class GameSpeed {
public:
    static constexpr int full = 100;                // percent: the rules' own pace
    static constexpr int choices[] = {100, 75, 50};  // percent, in the order the key steps through them

    int percent = full;  // one of choices

    // Whether percent is one the game offers.
    static bool offered(int percent);
    // The next choice after this one, round to the first.
    void next();
    bool atFull() const { return percent == full; }
    // A world step from the frame clock's step of `seconds`: scaled, as the world takes it.
    // Every choice is a fraction exact in binary, so at 100 % the step is the clock's own.
    float step(double seconds) const;
    // "75 %", as the title and the keys show it.
    std::string shown() const;
};
