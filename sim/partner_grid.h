// PartnerGrid: the cells of a population sorted into square buckets, so that a
// cell's partner search looks only around it yet finds exactly the cell that a
// look at every cell would find, ties and the reach boundary included.
#pragma once

#include <cstdint>
#include <vector>

class Population;

class PartnerGrid {
public:
    // Sorts every cell of the population into buckets at the position it has now.
    void rebuild(const Population& population);
    // The cell at list position `position` now stands at (x, y).
    void move(int32_t position, float x, float y);
    // A cell standing at (x, y) joined the end of the list.
    void append(float x, float y);
    // The cell at list position `position` left the list; the later ones move down by one.
    void remove(int32_t position);

    // The list position of the nearest other cell, by the squared distance the cells
    // use (computed in double, kept as a 32-bit float), if that is below
    // `reachSquared`; among equally near cells the later one; else -1.
    // `reachSquared` must be finite.
    int32_t nearest(int32_t position, float reachSquared) const;

    int32_t size() const { return static_cast<int32_t>(where.size()); }
    double bucketSize() const { return edge; }

private:
    struct Place {
        int32_t bucket;  // a bucket number, or noBucket (a coordinate is not finite), or inOverflow
        int32_t entry;   // slot index, or index in the overflow list
    };
    static constexpr int32_t noBucket = -1;
    static constexpr int32_t inOverflow = -2;

    int32_t bucketOf(float x, float y) const;
    // Chooses the bucket size and box for the gathered cells and lays the buckets
    // out anew, each with `spare` room; `where` must already have one place a position.
    void layOut(bool spare);
    void gatherPlaced(int32_t position, float x, float y);
    void takeOut(int32_t position);
    void put(int32_t position, float x, float y);

    // Bucket edges lie on whole multiples of `edge`, a power of two, so a bucket
    // number is computed without rounding and the distance bounds are exact.
    double edge = 1.0;          // world units
    double inverseEdge = 1.0;   // 1 / edge
    double firstColumn = 0.0;   // whole number: x / edge, rounded down, of the first column
    double firstRow = 0.0;
    int32_t columns = 1;
    int32_t rows = 1;
    // The buckets row by row, each a run of slots from start[b] to start[b + 1],
    // its `filled[b]` cells first and then free slots whose coordinates are NaN:
    // a row of neighbouring buckets is one run of slots, and a free slot's
    // distance is NaN, which is never a partner.
    std::vector<int32_t> start;   // one more than buckets: the last marks the end
    std::vector<int32_t> filled;  // cells in use a bucket
    std::vector<float> slotX;     // world units
    std::vector<float> slotY;
    std::vector<int32_t> slotPosition;  // list position
    // Cells whose bucket was full when they moved in, searched by every look.
    std::vector<float> overflowX;  // world units
    std::vector<float> overflowY;
    std::vector<int32_t> overflowPosition;
    std::vector<Place> where;  // by list position
    // Scratch of a layout, kept to spare allocations.
    std::vector<float> placedX;
    std::vector<float> placedY;
    std::vector<int32_t> placedPosition;
    std::vector<int32_t> placedBucket;
};
