// The four random draws of the simulation. They share one RandomSequence (glibc's
// rand() sequence on every platform), seeded once per process with the wall clock by
// whichever draw comes first.
#pragma once

#include <cstdint>

#include "sim/random_sequence.h"

// 0 .. n-1; 0 without drawing when n <= 0.
int32_t randomIndex(int32_t n);
// centre-spread .. centre+spread-1; centre-spread without drawing when spread <= 0.
int32_t randomJitter(int32_t centre, int32_t spread);
// From lo toward hi in 10,000 equal steps; never reaches hi unless lo == hi.
float randomRange(float lo, float hi);
// randomRange(centre - spread, centre + spread).
float randomAround(float centre, float spread);

// What every draw shares: process-wide on purpose, since every draw of the simulation,
// whoever makes it, takes the next number of this one sequence, and the order of the
// draws is part of the game.
struct RandomDrawState {
    RandomSequence sequence;
    bool seedPending = true;  // until the first draw seeds the sequence from the wall clock
    uint64_t drawCount = 0;   // values the draws have taken from the sequence so far
};
RandomDrawState& randomDrawState();

// True until a draw has seeded the generator.
bool randomSeedPending();
