// ReplayShelf: the names of the replay files and which of them stay: each pair of
// targets' best finished run for good, and of the others the latest `latest`. Plain
// text work on names, no files: ReplayStore lists the folder and removes what it says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "game/replay.h"

class ReplayShelf {
public:
    static constexpr size_t latest = 100;  // replays kept besides the bests
    static constexpr const char* suffix = ".plrp";

    // "2026-12-18T112005Z_targets-3-7_bred-in-125400ms.plrp", or "..._not-finished.plrp":
    // the UTC date and time the stream ended, its targets and its finish time in ms.
    // Names sort by time.
    static std::string nameOf(const Replay& replay, std::time_t endedAt);

    // What a name says; false for a name of no replay of ours (left alone).
    struct Label {
        std::string stamp;    // the date and time part, which sorts by time
        int32_t targetA = 0;
        int32_t targetB = 0;
        bool finished = false;
        uint64_t finishMs = 0;  // ms of play at the finish
    };
    static bool read(const std::string& name, Label& label);

    // Of the names in a folder, those of replays no longer kept.
    static std::vector<std::string> letGo(const std::vector<std::string>& names);
};
