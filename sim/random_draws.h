// The four random draws of the simulation. They share one RandomSequence (glibc's
// rand() sequence on every platform), seeded with the wall clock by whichever draw comes
// first, or by the game when a stream starts from a seed of its own.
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
    unsigned seed = 0;        // the latest seed, once one is in use
    uint64_t seededAt = 0;    // drawCount when that seed was sown
};
RandomDrawState& randomDrawState();

// True until a draw has seeded the generator.
bool randomSeedPending();
// Seeds the generator, so that the next draws are this seed's first numbers and no
// later draw reseeds it from the clock: a stream starts from its own seed.
void seedRandom(unsigned seed);
// The seed in use: the one given, or the clock's chosen by the first draw; 0 while
// randomSeedPending().
unsigned randomSeed();
// Draws taken since the seed in use was sown: 0 while a stream built from that seed
// has drawn nothing yet.
uint64_t randomDrawsSinceSeed();
// The wall clock in whole seconds, as the first draw seeds from it.
unsigned clockSeed();
