// FNV-1a of a whole cell: every field that the simulation writes, organelles included.
#pragma once

#include <cstdint>

#include "sim/cell.h"
#include "support/fnv_hash.h"

// Folds one cell into a running hash, so that tests can compare whole states as one number. The
// result depends on the order of mixing, so reordering the fields changes pinned hashes. The
// organelle count goes in ahead of the organelles' own values.
inline void mixCell(uint64_t& hash, const Cell& cell) {
    for (float value : {cell.x, cell.y, cell.heading, cell.headingTarget, cell.wanderX, cell.wanderY, cell.red,
                        cell.green, cell.blue, cell.shape, cell.scale, cell.previousScale, cell.breedingClock,
                        cell.partnerIndex}) {
        mixFloat(hash, value);
    }
    mix(hash, static_cast<uint32_t>(cell.childrenBred));
    mix(hash, static_cast<uint32_t>(cell.organelleCount()));
    for (int32_t o = 0; o < cell.organelleCount(); ++o) {
        mixFloat(hash, cell.organelleOffsets[o].x);
        mixFloat(hash, cell.organelleOffsets[o].y);
        mixFloat(hash, cell.organelleAngles[o]);
        mixFloat(hash, cell.organelleAngleTargets[o]);
    }
}
