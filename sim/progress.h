// Progress: what the player has bred so far, shown beside the rules: children
// close to each target counted, a sparkle on each such child, a pulse and a chime
// for the first of each target, the finish, and a cell's likeness to both targets.
// Only children of a parent the player holds, or let go of moments ago, count. It
// reads the population and the goals and never changes them, nor draws a random number.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/breeding_record.h"
#include "sim/cell.h"
#include "sim/finish.h"
#include "sim/species_goals.h"

class Population;

class Progress {
public:
    static constexpr int targetCount = 2;          // 0: target A (upper slot), 1: target B (lower)
    static constexpr float sparkleSeconds = 1.6f;  // how long a child's sparkle lasts
    static constexpr float pulseSeconds = 1.5f;    // the slot frame's pulse for a first child
    // A parent the player let go of still counts as the player's this long after.
    static constexpr double releaseGraceSeconds = 2.0;

    // A child close to a target: where it is and how long it has sparkled.
    struct Sparkle {
        uint64_t child = 0;           // the child's serial, followed while it is in the population; 0 once gone
        float x = 0.0f;               // world units, last known position
        float y = 0.0f;
        float age = 0.0f;             // seconds, 0 .. sparkleSeconds
        bool closeTo[targetCount] = {false, false};
    };

    int32_t bred[targetCount] = {0, 0};          // children close to each target since the start
    float pulseAge[targetCount] = {-1.0f, -1.0f};  // seconds into the pulse, -1 = none running
    std::vector<Sparkle> sparkles;
    int32_t chimesDue = 0;  // first children not yet announced by a chime
    double playSeconds = 0.0;  // seconds of play: the sum of the play frames' steps
    uint64_t heldSerial = 0;   // the cell the player's drag holds, 0 = none
    // A cell the player let go of, and when (playSeconds); kept for the grace time.
    struct Release {
        uint64_t serial = 0;
        double at = 0.0;
    };
    std::vector<Release> releases;
    Finish finish;
    // The player's children and their parents, and the closeness reached over time, for
    // the notebook. Fed beside noteBirth at every birth; see BreedingRecord::noteBirth.
    BreedingRecord record;

    // Which targets the child is close to, by the goals' own test and thresholds.
    // Reads only; a target not chosen yet is never close.
    static void closeTargets(const Cell& cell, const SpeciesGoals& goals, bool closeTo[targetCount]);
    // One bit a trait close to each target (SpeciesGoals::closeTraitMask); 0 for a target not chosen.
    static uint32_t likeness(const Cell& cell, const SpeciesGoals& goals, int target);

    // The frame's start, before the population's update: advances the play clock by
    // dt seconds and notes which cell the player's drag holds, and which it let go.
    void beginFrame(float dt, const Population& population);
    // Whether a cell is the player's now: held, or let go within the grace time.
    bool playersCell(const Cell& cell) const;
    // Whether a birth is the player's: one of its parents is the player's cell. The one
    // rule for every record of the player's breeding (the counters, the notebook's record).
    bool playersBirth(const Cell& parent, const Cell& partner) const;
    // A mating of parent and partner has produced this child. It counts only when a
    // parent is the player's; the stream's own births leave no trace.
    void noteBirth(const Cell& child, const Cell& parent, const Cell& partner, const SpeciesGoals& goals);
    // Ages the sparkles, pulses and banner by dt seconds and lets each sparkle follow its child.
    void update(float dt, const Population& population);
    // True when a first child is still to be announced; announces all that are due.
    bool takeChime();
};
