// Test support: replays the C library's rand() sequence after srand(seed) and
// turns each number into the value a draw would make of it, so that tests can
// check which draws an operation makes and in which order.
#pragma once

#include <cstdint>
#include <cstdlib>

class DrawReplay {
public:
    explicit DrawReplay(unsigned seed) { std::srand(seed); }

    int raw() { return std::rand(); }
    void skip(int count) {
        for (int i = 0; i < count; ++i) std::rand();
    }
    float range(float lo, float hi) {
        const int r = std::rand() % 10000;
        return static_cast<float>(lo + r * static_cast<double>(0.0001f) * (static_cast<double>(hi) - lo));
    }
    float around(float centre, float spread) {
        const float low = static_cast<float>(static_cast<double>(centre) - spread);
        const int r = std::rand() % 10000;
        return static_cast<float>(low + r * static_cast<double>(0.0001f) *
                                            (static_cast<double>(centre) + spread - low));
    }
    int32_t jitter(int32_t centre, int32_t spread) { return centre - spread + std::rand() % (2 * spread); }
};

// The first seed, counting from 1, whose first rand() gives r as a range step
// (0 .. 9999), or 0 when none is found; lets a test make a draw at an exact
// end of its range.
inline unsigned seedForFirstStep(int r) {
    for (unsigned seed = 1; seed < 10000000; ++seed) {
        std::srand(seed);
        if (std::rand() % 10000 == r) return seed;
    }
    return 0;
}
