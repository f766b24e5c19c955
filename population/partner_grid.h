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
    struct Entry {
        float x;           // world units
        float y;
        int32_t position;  // list position
    };
    struct Place {
        int32_t bucket;  // -1: a coordinate is not finite, so the cell is in no bucket
        int32_t entry;   // index in entries
    };

    int32_t bucketOf(float x, float y) const;
    // Chooses the bucket size and box for these entries and lays the buckets out
    // anew, each with room to spare; `where` must already have one place a position.
    void layOut(const std::vector<Entry>& placed);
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
    // The buckets row by row in one array, each a run of entries with room to
    // spare after its `filled` ones; what lies beyond is never read.
    std::vector<Entry> entries;
    struct Bucket {
        int32_t first;   // index in entries; the next bucket's first ends this one's room
        int32_t filled;  // entries in use
    };
    std::vector<Bucket> buckets;  // and one more that only marks the end
    std::vector<Place> where;     // by list position
};
