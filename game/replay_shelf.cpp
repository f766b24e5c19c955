// ReplayShelf: names written and read with the same pattern; the bests chosen first,
// then the latest of the rest by their time stamps.
#include "game/replay_shelf.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

// The stamp leads the name and has fixed-width fields from year down to second, so comparing names
// as text compares their times.
std::string ReplayShelf::nameOf(const Replay& replay, std::time_t endedAt) {
    std::tm utc{};
    gmtime_r(&endedAt, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H%M%SZ", &utc);
    std::string name = std::string(stamp) + "_targets-" + std::to_string(replay.targetA) + "-" +
                       std::to_string(replay.targetB);
    if (replay.finished()) {
        // Rounded to the nearest millisecond, so 125.4 seconds gives 125400 even when the product
        // lands slightly below it.
        name += "_bred-in-" + std::to_string(static_cast<uint64_t>(std::llround(replay.finishedAt * 1000.0))) + "ms";
    } else {
        name += "_not-finished";
    }
    return name + suffix;
}

// Parses from the front and fails at the first part that does not fit. The label is reset only
// after the stamp and targets are accepted, so use it only when the result is true.
bool ReplayShelf::read(const std::string& name, Label& label) {
    const size_t suffixLength = std::strlen(suffix);
    if (name.size() < suffixLength || name.compare(name.size() - suffixLength, suffixLength, suffix) != 0) return false;
    // Room for the 18 characters of a stamp such as 2026-12-18T112005Z and the closing null; the
    // width in the scan pattern must stay one below this size.
    char stamp[19] = {0};
    int targetA = -1, targetB = -1;
    int consumed = 0;
    // %n stores the characters consumed and is not counted in the result, hence 3 for four
    // arguments.
    if (std::sscanf(name.c_str(), "%18[0-9TZ-]_targets-%d-%d%n", stamp, &targetA, &targetB, &consumed) != 3) return false;
    if (std::strlen(stamp) != 18 || targetA < 0 || targetB < 0) return false;
    // What may follow the targets: the finish, then perhaps "_2" when the name was taken.
    const std::string rest = name.substr(static_cast<size_t>(consumed), name.size() - suffixLength - consumed);
    uint64_t ms = 0;
    int tail = 0;
    label = Label();
    // The scan returns 1 as soon as the number is read, even if "ms" does not follow. Only then is
    // tail still 0, so testing it is what requires the unit.
    if (std::sscanf(rest.c_str(), "_bred-in-%" SCNu64 "ms%n", &ms, &tail) == 1 && tail > 0) {
        label.finished = true;
        label.finishMs = ms;
    } else if (rest.rfind("_not-finished", 0) == 0) {
        tail = static_cast<int>(std::strlen("_not-finished"));
    } else {
        return false;
    }
    const std::string after = rest.substr(static_cast<size_t>(tail));
    // The text after the finish must be empty or an underscore with nothing but digits behind it,
    // so "_2" passes and "_copy" does not.
    if (!after.empty() && (after[0] != '_' || after.find_first_not_of("0123456789", 1) != std::string::npos)) return false;
    label.stamp = stamp;
    label.targetA = targetA;
    label.targetB = targetB;
    return true;
}

// Names that read turns down never enter ours, so they are never returned for removal.
std::vector<std::string> ReplayShelf::letGo(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, Label>> ours;
    for (const std::string& name : names) {
        Label label;
        if (read(name, label)) ours.emplace_back(name, label);
    }
    // The best of each pair: the fastest finish, the earliest of equals.
    std::map<std::pair<int32_t, int32_t>, size_t> best;
    for (size_t i = 0; i < ours.size(); ++i) {
        const Label& label = ours[i].second;
        if (!label.finished) continue;
        const auto pair = std::make_pair(label.targetA, label.targetB);
        const auto found = best.find(pair);
        if (found == best.end()) {
            best[pair] = i;
            continue;
        }
        const Label& held = ours[found->second].second;
        // On equal times the smaller name wins, which is the earlier stamp, so the result does not
        // depend on the order of the names given.
        if (label.finishMs < held.finishMs || (label.finishMs == held.finishMs && ours[i].first < ours[found->second].first)) {
            found->second = i;
        }
    }
    std::vector<bool> isBest(ours.size(), false);
    for (const auto& entry : best) isBest[entry.second] = true;
    std::vector<std::string> rest;
    for (size_t i = 0; i < ours.size(); ++i) {
        if (!isBest[i]) rest.push_back(ours[i].first);
    }
    // Newest first; the names sort by time.
    std::sort(rest.begin(), rest.end(), std::greater<std::string>());
    // Needed before the iterator arithmetic below, which would run past the end of a shorter list.
    // With 103 names in rest, the 3 oldest are returned.
    if (rest.size() <= latest) return {};
    return std::vector<std::string>(rest.begin() + latest, rest.end());
}
