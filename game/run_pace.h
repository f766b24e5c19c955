// RunPace: the speeds a stream has been played at, for what its finish counts as. A run
// any step of which was played below full speed is assisted: its finish is kept among
// the assisted bests, and a time that counts only at full speed (a daily stream's) does
// not count. It reads the speed of each step and changes nothing.
#pragma once

#include <string>

#include "game/bests.h"
#include "game/game_speed.h"

class RunPace {
public:
    int slowest = GameSpeed::full;  // percent, the slowest speed of any step so far

    // A step of this run was played at `speed`.
    void stepped(const GameSpeed& speed);
    // Every step so far at full speed (true before the first).
    bool fullSpeed() const { return slowest == GameSpeed::full; }
    bool assisted() const { return !fullSpeed(); }
    // The table its finish belongs in.
    Bests::Pace pace() const { return assisted() ? Bests::Pace::Assisted : Bests::Pace::Full; }
    // What the finish banner says of an assisted run before its best line ("Assisted, at
    // 50 %"); empty at full speed.
    std::string note() const;
};
