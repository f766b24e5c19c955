// The glibc-compatible pseudo-random sequence behind every draw of the simulation.
#include "sim/random_sequence.h"

RandomSequence::RandomSequence(unsigned seed) { this->seed(seed); }

void RandomSequence::seed(unsigned seed) {
    if (seed == 0) seed = 1;
    // The seed is taken as a signed 32-bit word (seeds from 2^31 up are negative), and
    // Schrage's method keeps 16807 * word mod (2^31 - 1) inside 32 bits.
    int32_t word = static_cast<int32_t>(seed);
    words[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < lag; ++i) {
        const int64_t high = word / 127773;
        const int64_t low = word % 127773;
        word = static_cast<int32_t>(16807 * low - 2836 * high);
        if (word < 0) word += maxValue;
        words[i] = static_cast<uint32_t>(word);
    }
    // r[31..33] repeat r[0..2], which the ring already holds in those slots; the first
    // sum made is r[34], in slot 34 mod 31.
    newest = 3;
    for (int i = 0; i < 310; ++i) next();
}

int32_t RandomSequence::next() {
    const int shortSlot = (newest + lag - shortLag) % lag;
    words[newest] += words[shortSlot];
    const uint32_t sum = words[newest];
    newest = (newest + 1) % lag;
    return static_cast<int32_t>(sum >> 1);
}
