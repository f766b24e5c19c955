// The project's own pseudo-random sequence: the same numbers as glibc's srand()/rand()
// for every seed, on every platform and C library, so a seed plays the same game anywhere.
#pragma once

#include <cstdint>

// An additive lagged Fibonacci generator, r[i] = r[i-3] + r[i-31] (mod 2^32), whose 31
// starting words come from the seed through the 16807 multiplicative generator; the
// first 310 sums are thrown away and each later sum gives one number, its top 31 bits.
class RandomSequence {
public:
    // The largest number next() returns, as RAND_MAX on glibc.
    static constexpr int32_t maxValue = 2147483647;

    // A sequence not yet seeded runs as if seeded with 1, as rand() does.
    explicit RandomSequence(unsigned seed = 1);

    // Restarts the sequence; 0 counts as 1.
    void seed(unsigned seed);
    // 0 .. maxValue.
    int32_t next();

private:
    static constexpr int lag = 31;    // the longer lag, and so the number of words kept
    static constexpr int shortLag = 3;

    uint32_t words[lag];  // the last 31 sums, in a ring
    int newest = 0;       // the ring slot that next() overwrites: it holds r[i-31]
};
