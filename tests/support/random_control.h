// The tests' hold on the simulation's shared random draws: a seed of their choosing,
// the start-up's clock seed again, a look at where the sequence stands, and a count of
// the draws made.
#pragma once

#include <cstdint>

// Seeds the generator and marks it seeded, so that no later draw reseeds it from the clock.
void seedRandomForTesting(unsigned seed);
// Makes the next draw seed from the clock again, as at start-up.
void forgetRandomSeedForTesting();
// Takes the generator's next number (0 .. 2^31-1) as a draw would, without counting it:
// shows where the shared sequence stands.
int32_t takeRandomForTesting();
// How many values the draws have taken from the generator so far.
uint64_t randomDrawCountForTesting();
