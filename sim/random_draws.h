// The four random draws of the simulation. They share one RandomSequence (glibc's
// rand() sequence on every platform), seeded once per process with the wall clock by
// whichever draw comes first.
#pragma once

#include <cstdint>

// 0 .. n-1; 0 without drawing when n <= 0.
int32_t randomIndex(int32_t n);
// centre-spread .. centre+spread-1; centre-spread without drawing when spread <= 0.
int32_t randomJitter(int32_t centre, int32_t spread);
// From lo toward hi in 10,000 equal steps; never reaches hi unless lo == hi.
float randomRange(float lo, float hi);
// randomRange(centre - spread, centre + spread).
float randomAround(float centre, float spread);

// Tests only: seeds the generator and marks it seeded, so that no later draw
// reseeds it from the clock. The game never calls this.
void seedRandomForTesting(unsigned seed);
// Tests only: makes the next draw seed from the clock again, as at start-up.
void forgetRandomSeedForTesting();
// True until a draw (or seedRandomForTesting) has seeded the generator.
bool randomSeedPending();
// Tests only: takes the generator's next number (0 .. 2^31-1) as a draw would, without
// counting it: shows where the shared sequence stands.
int32_t takeRandomForTesting();
// Tests only: how many values the draws have taken from the generator so far.
uint64_t randomDrawCountForTesting();
