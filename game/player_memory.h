// PlayerMemory: what the game remembers for the player between runs, the settings and
// the best times, read from the texts the platform keeps and turned back into texts for
// it to keep whenever one changes. A text that is damaged is named in one line on
// stderr and the defaults are used; the game never fails because of it.
#pragma once

#include <optional>
#include <string>

#include "game/bests.h"
#include "game/settings.h"

class PlayerMemory {
public:
    Settings settings;
    Bests bests;

    // What a finish made of the best times.
    struct Noted {
        bool newBest = false;  // the time is the pair's best: the bests are to be kept
        std::string line;      // under the finish banner: "New best!", "Best M:SS", or none
    };

    // Both, from the texts kept (nullopt: none kept).
    void load(const std::optional<std::string>& settingsText, const std::optional<std::string>& bestsText);
    // A finish in `seconds` for the targets in rows rowA and rowB: noted when it is the best.
    Noted noteFinish(int rowA, int rowB, double seconds);
};
