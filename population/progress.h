// Progress: what the player has bred so far, shown beside the rules: children
// close to each target counted, a sparkle on each such child, a pulse and a chime
// for the first of each target, and a cell's likeness to both targets. It reads
// the population and the goals and never changes them, nor draws a random number.
#pragma once

#include <cstdint>
#include <vector>

#include "organisms/cell.h"
#include "population/species_goals.h"

class Population;

class Progress {
public:
    static constexpr int targetCount = 2;          // 0: target A (upper slot), 1: target B (lower)
    static constexpr float sparkleSeconds = 1.6f;  // how long a child's sparkle lasts
    static constexpr float pulseSeconds = 1.5f;    // the slot frame's pulse for a first child

    // A child close to a target: where it is and how long it has sparkled.
    struct Sparkle {
        const Cell* child = nullptr;  // followed while it is still in the population
        float x = 0.0f;               // world units, last known position
        float y = 0.0f;
        float age = 0.0f;             // seconds, 0 .. sparkleSeconds
        bool closeTo[targetCount] = {false, false};
    };

    int32_t bred[targetCount] = {0, 0};          // children close to each target since the start
    float pulseAge[targetCount] = {-1.0f, -1.0f};  // seconds into the pulse, -1 = none running
    std::vector<Sparkle> sparkles;
    int32_t chimesDue = 0;  // first children not yet announced by a chime

    // Which targets the child is close to, by the goals' own test and thresholds.
    // Reads only; a target not chosen yet is never close.
    static void closeTargets(const Cell& cell, const SpeciesGoals& goals, bool closeTo[targetCount]);
    // One bit a trait close to each target (SpeciesGoals::closeTraitMask); 0 for a target not chosen.
    static uint32_t likeness(const Cell& cell, const SpeciesGoals& goals, int target);

    // A mating has produced this child.
    void noteBirth(const Cell& child, const SpeciesGoals& goals);
    // Ages the sparkles and pulses by dt seconds and lets each sparkle follow its child.
    void update(float dt, const Population& population);
    // True when a first child is still to be announced; announces all that are due.
    bool takeChime();

    // Needs a GL context; these live in progress_draw.cpp. World units throughout.
    void drawSparkles() const;
    // The counters and pulses of both slots, and, with a cell selected, its likeness on the plaque.
    void drawCase(const Cell* selected, const SpeciesGoals& goals) const;
};
