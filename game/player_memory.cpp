// PlayerMemory: the settings and bests read from their texts, and a finish noted.
#include "game/player_memory.h"

#include <cstdio>

#include "render/say_line.h"
#include "sim/finish.h"

namespace {
// A damaged text is replaced by the defaults the next time it is written.
void sayDamaged(const char* what, const std::string& problem) {
    sayLine("the %s kept are damaged (%s); using none", what, problem.c_str());
}
}  // namespace

void PlayerMemory::load(const std::optional<std::string>& settingsText, const std::optional<std::string>& bestsText,
                        const Settings& defaults) {
    // The defaults go in first, so they stand when no settings text was kept.
    settings = defaults;
    std::string problem;
    if (settingsText && !Settings::parse(*settingsText, settings, problem, defaults)) sayDamaged("settings", problem);
    if (bestsText && !Bests::parse(*bestsText, bests, problem)) sayDamaged("best times", problem);
}

PlayerMemory::Noted PlayerMemory::noteFinish(int rowA, int rowB, double seconds, Bests::Pace pace) {
    if (bests.offer(rowA, rowB, seconds, pace)) {
        // The line stays empty for now: whether this is a new best is told by keptBests, once the
        // kept table is known. The finish waits in awaited until then.
        awaited = Awaited{rowA, rowB, seconds, pace};
        return {true, ""};
    }
    const std::optional<double> best = bests.best(rowA, rowB, pace);
    return {false, best ? "Best " + Finish::formatPlayTime(*best) : std::string()};
}

PlayerMemory::Noted PlayerMemory::noteDaily(const std::string& date, double seconds) {
    // The offer is refused when the day already has its time, and the finish is then reported as
    // practice beside the time that stands.
    if (bests.offerDaily(date, seconds)) return {true, "Today's time: " + Finish::formatPlayTime(seconds)};
    const std::optional<double> kept = bests.daily(date);
    return {false, kept ? "Practice: the day's time is " + Finish::formatPlayTime(*kept) : std::string()};
}

std::string PlayerMemory::mergedBests(const std::optional<std::string>& keptText, const Bests& ours) {
    Bests merged;
    std::string problem;
    // A damaged table leaves merged empty: ours replace it, as a write always did.
    if (keptText) Bests::parse(*keptText, merged, problem);
    // Merging into the kept table, instead of writing ours over it, keeps the times that only the
    // kept text holds.
    merged.merge(ours);
    return merged.format();
}

std::string PlayerMemory::keptBests(const std::optional<std::string>& keptText, const std::string& reason) {
    // The finish is taken out before any return, so it is answered once, even when keeping failed.
    // A later call with no new finish gives an empty line.
    const std::optional<Awaited> finish = awaited;
    awaited.reset();
    if (!keptText) return "Best time not kept: " + reason;
    Bests kept;
    std::string problem;
    Bests::parse(*keptText, kept, problem);
    // The times in the kept text join the table in memory, so later finishes are measured against
    // them as well.
    bests.merge(kept);
    if (!finish) return "";
    // A table holding this finish alone gives its time back through best(), the same way the kept
    // time is read.
    Bests mine;
    mine.offer(finish->rowA, finish->rowB, finish->seconds, finish->pace);
    const std::optional<double> best = kept.best(finish->rowA, finish->rowB, finish->pace);
    // Only a strictly faster kept time takes the banner: after a finish of 95 seconds, a kept 90
    // shows as the best, while a kept 95 still reads as a new best.
    if (best && *best < *mine.best(finish->rowA, finish->rowB, finish->pace)) {
        return "Best " + Finish::formatPlayTime(*best);
    }
    return "New best!";
}
