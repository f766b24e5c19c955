// PlayerMemory: what the game remembers for the player between runs, the settings and
// the best times, read once at the start and written back whenever one changes. A text
// that is damaged is named in one line on stderr and the defaults are used; the game
// never fails because of it.
#pragma once

#include <string>

#include "game/bests.h"
#include "game/settings.h"

class PlayerMemory {
public:
    Settings settings;
    Bests bests;

    // Both, from the platform's store (platform/player_store.h).
    void load();
    // The settings as they are now; false when they could not be kept (the store said why).
    bool keepSettings() const;
    // A finish in `seconds` for the targets in rows rowA and rowB: kept when it is the best,
    // and the line the finish banner shows under its time ("New best!" or "Best M:SS").
    std::string noteFinish(int rowA, int rowB, double seconds);
};
