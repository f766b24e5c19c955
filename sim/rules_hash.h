// The simulation's rules as one number, written into every replay so that a replay
// recorded under other rules is refused rather than played out of step.
#pragma once

#include <cstdint>

// The worldDigest of a fixed stream played with the rules (RulesHash in
// tests/sim/rules_hash_test.cpp plays it and compares): a change of the rules changes
// that stream, the test fails, and this constant takes the new digest.
constexpr uint64_t rulesHash = 0x67100beae1885845ull;
