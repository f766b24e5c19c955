// worldDigest: the fields mixed in a fixed order, floats by their bits so that a
// difference in the last place shows.
#include "sim/world_digest.h"

#include <cstring>

#include "sim/random_draws.h"
#include "sim/world.h"

namespace {

// Takes the word apart by shifts, lowest byte first, so the result does not depend on the
// machine's byte order: 0x00000102 goes in as 2, 1, 0, 0. Each byte is XORed in before the
// multiplication, which makes the order of the calls part of the digest.
void mixWord(uint64_t& hash, uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        hash ^= (word >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

// Copying the bits avoids both rounding and an aliasing cast. Values that compare equal can still
// differ here: 0.0f and -0.0f give different words.
void mixFloat(uint64_t& hash, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    mixWord(hash, bits);
}

// The low half goes in first, as it does for the draw count in worldDigest.
void mixDouble(uint64_t& hash, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    mixWord(hash, static_cast<uint32_t>(bits));
    mixWord(hash, static_cast<uint32_t>(bits >> 32));
}

}  // namespace

uint64_t worldDigest(const World& world) {
    uint64_t hash = 14695981039346656037ull;
    for (const auto& owned : world.population.cells) {
        const Cell& cell = *owned;
        // The elements of this braced list must all be floats, or the loop does not compile. Their
        // order is part of the digest, so moving one changes the number for the same world.
        for (float value : {cell.x, cell.y, cell.heading, cell.headingTarget, cell.wanderX, cell.wanderY, cell.red,
                            cell.green, cell.blue, cell.shape, cell.scale, cell.previousScale, cell.breedingClock,
                            cell.partnerIndex}) {
            mixFloat(hash, value);
        }
        mixWord(hash, static_cast<uint32_t>(cell.childrenBred));
        mixWord(hash, static_cast<uint32_t>(cell.dying));
        // The count goes in ahead of the organelles, so that where one cell's values end and the
        // next cell's begin is part of what is hashed.
        mixWord(hash, static_cast<uint32_t>(cell.organelleCount()));
        for (int32_t o = 0; o < cell.organelleCount(); ++o) {
            mixFloat(hash, cell.organelleOffsets[o].x);
            mixFloat(hash, cell.organelleOffsets[o].y);
            mixFloat(hash, cell.organelleAngles[o]);
            mixFloat(hash, cell.organelleAngleTargets[o]);
        }
    }
    mixWord(hash, static_cast<uint32_t>(world.population.cells.size()));
    // The player's hold on the population: which cell is selected, and the drag's anchor.
    const Population& population = world.population;
    // The selection is a pointer, and addresses differ from run to run, so its index in the list
    // is mixed instead. With no match it stays -1, which goes in as 0xffffffff and cannot be taken
    // for cell 0.
    int32_t selected = -1;
    for (int32_t i = 0; i < population.size(); ++i) {
        if (population.cells[static_cast<size_t>(i)].get() == population.selected) selected = i;
    }
    mixWord(hash, static_cast<uint32_t>(selected));
    if (population.dragAnchor) {
        mixFloat(hash, population.dragAnchor->pointerX);
        mixFloat(hash, population.dragAnchor->pointerY);
        mixFloat(hash, population.dragAnchor->cellX);
        mixFloat(hash, population.dragAnchor->cellY);
    }
    // This count is not read from the world passed in, so the digest also depends on when it is
    // taken: a draw made between two calls changes it even if the world's own fields stay the
    // same.
    const uint64_t draws = randomDrawsSinceSeed();
    mixWord(hash, static_cast<uint32_t>(draws));
    mixWord(hash, static_cast<uint32_t>(draws >> 32));
    mixDouble(hash, world.progress.playSeconds);
    mixWord(hash, static_cast<uint32_t>(world.progress.bred[0]));
    mixWord(hash, static_cast<uint32_t>(world.progress.bred[1]));
    mixWord(hash, static_cast<uint32_t>(world.goals.targetIndexA));
    mixWord(hash, static_cast<uint32_t>(world.goals.targetIndexB));
    mixDouble(hash, world.progress.finish.finishedAt);
    return hash;
}
