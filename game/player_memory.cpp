// PlayerMemory: the settings and bests between the game and the platform's store.
#include "game/player_memory.h"

#include <cstdio>
#include <optional>

#include "platform/player_store.h"
#include "sim/finish.h"

namespace {
// A damaged text is replaced by the defaults the next time it is written.
template <class Kept>
void loadInto(PlayerStore::Kind kind, const char* what, Kept& kept) {
    const std::optional<std::string> text = PlayerStore::load(kind);
    if (!text) return;
    std::string problem;
    if (!Kept::parse(*text, kept, problem)) {
        std::fprintf(stderr, "plasmoria: the %s kept are damaged (%s); using none\n", what, problem.c_str());
    }
}
}  // namespace

void PlayerMemory::load() {
    loadInto(PlayerStore::Kind::Settings, "settings", settings);
    loadInto(PlayerStore::Kind::Bests, "best times", bests);
}

bool PlayerMemory::keepSettings() const { return PlayerStore::save(PlayerStore::Kind::Settings, settings.format()); }

std::string PlayerMemory::noteFinish(int rowA, int rowB, double seconds) {
    if (bests.offer(rowA, rowB, seconds)) {
        PlayerStore::save(PlayerStore::Kind::Bests, bests.format());
        return "New best!";
    }
    const std::optional<double> best = bests.best(rowA, rowB);
    return best ? "Best " + Finish::formatPlayTime(*best) : std::string();
}
