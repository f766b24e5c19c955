// PlayerMemory: the settings and bests read from their texts, and a finish noted.
#include "game/player_memory.h"

#include <cstdio>

#include "render/say_line.h"
#include "sim/finish.h"

namespace {
// A damaged text is replaced by the defaults the next time it is written.
template <class Kept>
void loadInto(const std::optional<std::string>& text, const char* what, Kept& kept) {
    if (!text) return;
    std::string problem;
    if (!Kept::parse(*text, kept, problem)) {
        sayLine("the %s kept are damaged (%s); using none", what, problem.c_str());
    }
}
}  // namespace

void PlayerMemory::load(const std::optional<std::string>& settingsText, const std::optional<std::string>& bestsText) {
    loadInto(settingsText, "settings", settings);
    loadInto(bestsText, "best times", bests);
}

PlayerMemory::Noted PlayerMemory::noteFinish(int rowA, int rowB, double seconds) {
    if (bests.offer(rowA, rowB, seconds)) return {true, "New best!"};
    const std::optional<double> best = bests.best(rowA, rowB);
    return {false, best ? "Best " + Finish::formatPlayTime(*best) : std::string()};
}
