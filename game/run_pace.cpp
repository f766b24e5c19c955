// RunPace: the slowest speed played, and the banner's words for it.
#include "game/run_pace.h"

void RunPace::stepped(const GameSpeed& speed) {
    if (speed.percent < slowest) slowest = speed.percent;
}

std::string RunPace::note() const {
    if (fullSpeed()) return "";
    GameSpeed at;
    at.percent = slowest;
    return "Assisted, at " + at.shown();
}
