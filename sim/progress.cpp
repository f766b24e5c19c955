// Progress: counting the bred children close to a target, and the timers of their
// sparkles and of the slots' pulses.
#include "sim/progress.h"

#include <algorithm>

#include "sim/population.h"

namespace {
int closeCount(uint32_t mask) {
    int count = 0;
    for (; mask != 0; mask >>= 1) count += static_cast<int>(mask & 1u);
    return count;
}
}  // namespace

uint32_t Progress::likeness(const Cell& cell, const SpeciesGoals& goals, int target) {
    const TargetProfile* profile = goals.chosenTarget(target);
    return profile != nullptr ? SpeciesGoals::closeTraitMask(cell, *profile) : 0u;
}

void Progress::closeTargets(const Cell& cell, const SpeciesGoals& goals, bool closeTo[targetCount]) {
    // A child close to both counts for both: unlike the marks, nothing here has
    // to pick one, and the player did breed something like each.
    for (int t = 0; t < targetCount; ++t) {
        closeTo[t] = closeCount(likeness(cell, goals, t)) >= SpeciesGoals::closeTraitsForMatch;
    }
}

void Progress::beginFrame(float dt, const Population& population) {
    const double lastSeenHeld = playSeconds;
    playSeconds += dt;
    const uint64_t held = population.holding() ? population.selected->serial : 0;
    // Let go of between the frames (or taken out of the drag by its death): the grace
    // time runs from the last frame that saw it held.
    if (heldSerial != 0 && heldSerial != held) releases.push_back({heldSerial, lastSeenHeld});
    heldSerial = held;
    releases.erase(std::remove_if(releases.begin(), releases.end(),
                                  [&](const Release& r) { return playSeconds - r.at > releaseGraceSeconds; }),
                   releases.end());
}

bool Progress::playersCell(const Cell& cell) const {
    if (heldSerial != 0 && cell.serial == heldSerial) return true;
    return std::any_of(releases.begin(), releases.end(), [&](const Release& r) {
        return r.serial == cell.serial && playSeconds - r.at <= releaseGraceSeconds;
    });
}

bool Progress::playersBirth(const Cell& parent, const Cell& partner) const {
    return playersCell(parent) || playersCell(partner);
}

void Progress::noteBirth(const Cell& child, const Cell& parent, const Cell& partner, const SpeciesGoals& goals) {
    if (!playersBirth(parent, partner)) return;
    Sparkle sparkle;
    closeTargets(child, goals, sparkle.closeTo);
    bool any = false;
    for (int t = 0; t < targetCount; ++t) {
        if (!sparkle.closeTo[t]) continue;
        any = true;
        if (bred[t] == 0) {
            pulseAge[t] = 0.0f;
            ++chimesDue;
        }
        ++bred[t];
    }
    if (!any) return;
    finish.check(bred, playSeconds);
    sparkle.child = child.serial;
    sparkle.x = child.x;
    sparkle.y = child.y;
    sparkles.push_back(sparkle);
}

void Progress::update(float dt, const Population& population) {
    for (Sparkle& sparkle : sparkles) {
        sparkle.age += dt;
        if (sparkle.child == 0) continue;
        // By serial, never by address: a later cell may be given a departed child's memory.
        const auto found = std::find_if(population.cells.begin(), population.cells.end(),
                                        [&](const auto& cell) { return cell->serial == sparkle.child; });
        if (found != population.cells.end()) {
            sparkle.x = (*found)->x;
            sparkle.y = (*found)->y;
        } else {
            sparkle.child = 0;  // gone: the sparkle fades where it was last seen
        }
    }
    sparkles.erase(std::remove_if(sparkles.begin(), sparkles.end(),
                                  [](const Sparkle& s) { return s.age >= sparkleSeconds; }),
                   sparkles.end());
    for (float& age : pulseAge) {
        if (age < 0.0f) continue;
        age += dt;
        if (age >= pulseSeconds) age = -1.0f;
    }
    finish.update(dt);
}

bool Progress::takeChime() {
    // Two firsts in one frame (a child close to both targets) ring once.
    const bool due = chimesDue > 0;
    chimesDue = 0;
    return due;
}
