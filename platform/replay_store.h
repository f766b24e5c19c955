// ReplayStore: keeps the replay of each stream that ended: on the desktop a file in the
// replays folder of the XDG data folder (platform/desktop/replay_store.cpp); in a
// browser an item of the page's localStorage (platform/web/replay_store.cpp).
#pragma once

#include "game/replay.h"

class ReplayStore {
public:
    // Keeps the replay, named by the date, time and finish, and lets go of replays no
    // longer kept. False, with one line on stderr, when it could not be kept; nothing
    // else is touched then.
    static bool keep(const Replay& replay);
};
