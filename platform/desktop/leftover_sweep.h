// LeftoverSweep: at the game's start, the temporary files an earlier game left when it
// died mid-write (TemporaryFile::removeLeftovers) are removed from every folder the game
// writes in: the settings' and the best times' (and their targets', when those files are
// symlinks) and the notebook's pictures folder. No folder is made for it.
#pragma once

#include <ctime>

class LeftoverSweep {
public:
    // The folders from this process's environment, as the writes find them; at `now`.
    static void run(std::time_t now);
};
