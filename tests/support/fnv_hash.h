// FNV-1a over 32-bit words, for tests that compare or pin whole simulation states.
#pragma once

#include <cstdint>
#include <cstring>

inline void mix(uint64_t& hash, uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        hash ^= (word >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

// The float's bits, so that any difference in the last place changes the hash.
inline void mixFloat(uint64_t& hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    mix(hash, bits);
}
