// Runs the determinism test's seeded stream and prints its hash; exits 1 when the hash
// is not the stored one. The web build runs it under node to show that the wasm
// simulation plays the same game as the desktop.
#include <cinttypes>
#include <cstdio>

#include "sim/determinism_run.h"

int main() {
    const determinism::StreamRun run = determinism::runStream(determinismSeed, determinismFrames);
    std::printf("determinism hash 0x%016" PRIx64 " (births %d, refusals %d, removed %d, final %d)\n", run.hash,
                run.births, run.refusals, run.removed, run.finalCount);
    if (run.hash != storedDeterminismHash) {
        std::fprintf(stderr, "determinism_hash: expected 0x%016" PRIx64 ", the desktop's hash\n",
                     storedDeterminismHash);
        return 1;
    }
    return 0;
}
