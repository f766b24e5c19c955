// KeySelection: the order Tab and Shift+Tab move the selection in, for play without a
// pointer. The living cells in the lens, nearest first from the cell selected last (or
// from the lens's middle when none is), kept as a ring while the player tabs through it:
// Tab goes on along it, Shift+Tab back. A selection made otherwise (the pointer), or a
// ring whose cells have all gone, starts a new ring from where the selection is.
#pragma once

#include <cstdint>
#include <vector>

class Population;

class KeySelection {
public:
    // The index in the population's cells of the next cell to select, or -1 when the
    // lens holds no living cell but the one selected.
    int32_t next(const Population& population, bool backwards);

private:
    std::vector<uint64_t> ring;  // cell serials, nearest first from the ring's start
    int place = -1;              // the ring's entry selected last

    void build(const Population& population);
    // The first cell along the ring from place that is still in the lens, or -1.
    int32_t along(const Population& population, bool backwards);
};
