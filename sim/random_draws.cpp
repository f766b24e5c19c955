// The shared generator behind every random draw of the simulation, and the
// four draws. The generator is seeded once, by the first draw.
#include "sim/random_draws.h"

#include <ctime>

#include "sim/random_sequence.h"

RandomDrawState& randomDrawState() {
    static RandomDrawState state;
    return state;
}

namespace {

int nextRand() {
    RandomDrawState& state = randomDrawState();
    ++state.drawCount;
    return state.sequence.next();
}

// Steps of randomRange: 0.0001 is taken as its nearest 32-bit float.
constexpr float rangeStep = 0.0001f;

void seedIfPending() {
    RandomDrawState& state = randomDrawState();
    if (state.seedPending) {
        seedRandom(clockSeed());
    }
}

}  // namespace

int32_t randomIndex(int32_t n) {
    seedIfPending();
    if (n <= 0) return 0;
    return nextRand() % n;
}

int32_t randomJitter(int32_t centre, int32_t spread) {
    seedIfPending();
    // 64 bits so that a huge spread cannot overflow; callers use a spread of 1.
    const int64_t low = static_cast<int64_t>(centre) - spread;
    const int64_t width = 2 * static_cast<int64_t>(spread);
    if (width <= 0) return static_cast<int32_t>(low);
    return static_cast<int32_t>(low + nextRand() % width);
}

float randomRange(float lo, float hi) {
    seedIfPending();
    const int r = nextRand() % 10000;
    return static_cast<float>(lo + r * static_cast<double>(rangeStep) * (static_cast<double>(hi) - lo));
}

float randomAround(float centre, float spread) {
    // The low end is kept as a 32-bit value; the width is measured from it.
    const float low = static_cast<float>(static_cast<double>(centre) - spread);
    seedIfPending();
    const int r = nextRand() % 10000;
    const double high = static_cast<double>(centre) + spread;
    return static_cast<float>(low + r * static_cast<double>(rangeStep) * (high - low));
}

bool randomSeedPending() { return randomDrawState().seedPending; }

void seedRandom(unsigned seed) {
    RandomDrawState& state = randomDrawState();
    state.seedPending = false;
    state.seed = seed;
    state.seededAt = state.drawCount;
    state.sequence.seed(seed);
}

unsigned randomSeed() { return randomDrawState().seed; }

uint64_t randomDrawsSinceSeed() {
    const RandomDrawState& state = randomDrawState();
    return state.drawCount - state.seededAt;
}

unsigned clockSeed() { return static_cast<unsigned>(std::time(nullptr)); }
