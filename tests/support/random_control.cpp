// The tests' hold on the shared random draws, through the draws' own state.
#include "support/random_control.h"

#include "sim/random_draws.h"

void seedRandomForTesting(unsigned seed) { seedRandom(seed); }

void forgetRandomSeedForTesting() { randomDrawState().seedPending = true; }

int32_t takeRandomForTesting() { return randomDrawState().sequence.next(); }

uint64_t randomDrawCountForTesting() { return randomDrawState().drawCount; }
