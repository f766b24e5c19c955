// The rules' hash is the digest of a fixed stream under the rules: a seeded world
// played for a minute with a pick, a drag and a release now and then.
#include "sim/rules_hash.h"

#include <gtest/gtest.h>

#include "sim/world.h"
#include "sim/world_digest.h"
#include "support/random_control.h"

namespace {

uint64_t fixedStreamDigest() {
    seedRandomForTesting(1);
    World world;
    world.spawnFirstCells();
    world.chooseTargets();
    for (int step = 0; step < 3600; ++step) {
        if (step % 300 == 100) {
            const Cell& first = *world.population.cells.front();
            world.population.pick(first.x, first.y);
            world.population.drag(first.x, first.y);
        }
        if (step % 300 > 100 && step % 300 < 160) world.population.drag(-20.0f + 0.5f * (step % 300 - 100), 30.0f);
        if (step % 300 == 160) world.population.resetDrag();
        world.update(1.0f / 60.0f);
    }
    return worldDigest(world);
}

TEST(RulesHash, IsTheDigestOfTheFixedStreamUnderTheRules) {
    const uint64_t digest = fixedStreamDigest();
    EXPECT_EQ(rulesHash, digest) << std::hex << "the rules changed: set rulesHash in sim/rules_hash.h to 0x" << digest
                                 << "ull (and record the kept replays again)";
    EXPECT_EQ(fixedStreamDigest(), digest) << "the fixed stream is not the same twice";
}

}  // namespace
