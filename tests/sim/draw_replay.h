// Test support: replays the generator's sequence after seeding it with `seed` and
// turns each number into the value a draw would make of it, so that tests can
// check which draws an operation makes and in which order.
#pragma once

#include <cstdint>

#include "sim/random_sequence.h"

class DrawReplay {
public:
    explicit DrawReplay(unsigned seed) : sequence(seed) {}

    int raw() { return sequence.next(); }
    void skip(int count) {
        for (int i = 0; i < count; ++i) sequence.next();
    }
    float range(float lo, float hi) {
        const int r = sequence.next() % 10000;
        return static_cast<float>(lo + r * static_cast<double>(0.0001f) * (static_cast<double>(hi) - lo));
    }
    float around(float centre, float spread) {
        const float low = static_cast<float>(static_cast<double>(centre) - spread);
        const int r = sequence.next() % 10000;
        return static_cast<float>(low + r * static_cast<double>(0.0001f) *
                                            (static_cast<double>(centre) + spread - low));
    }
    int32_t jitter(int32_t centre, int32_t spread) { return centre - spread + sequence.next() % (2 * spread); }

private:
    RandomSequence sequence;
};

// The first seed, counting from 1, whose first number gives r as a range step
// (0 .. 9999), or 0 when none is found; lets a test make a draw at an exact
// end of its range.
inline unsigned seedForFirstStep(int r) {
    for (unsigned seed = 1; seed < 10000000; ++seed) {
        if (RandomSequence(seed).next() % 10000 == r) return seed;
    }
    return 0;
}
