// PartnerGrid: bucketing of cell positions and the nearest-partner search that
// widens ring by ring until no unseen cell can be nearer.
#include "sim/partner_grid.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>

#include "sim/population.h"

namespace {

// Cells beyond this many world units from the origin share the outermost buckets:
// the grid stays small, and its bucket numbers stay whole numbers far below 2^53.
constexpr double worldLimit = 1048576.0;
constexpr double smallestEdge = 1.0 / 64.0;  // world units
constexpr double largestEdge = 8.0;          // one ring of buckets already spans the reach
constexpr int32_t padding = 2;               // spare buckets round the box, for cells that move
constexpr int32_t minimumBuckets = 4096;
// Cells that found their bucket full wait in a list every look reads; past this
// many the buckets are laid out again with room to spare.
constexpr size_t overflowLimit = 32;
constexpr size_t readAhead = 4;  // slots the search may read past a run
const float freeSlot = std::numeric_limits<float>::quiet_NaN();

// Orders candidates as the search ranks them: the nearer first, and among equally
// near ones the later in the list. A squared distance is never negative, so its
// bits order as its value does; a NaN's bits lie above every finite reach.
uint64_t rankOf(float squared, int32_t position) {
    uint32_t bits = 0;
    std::memcpy(&bits, &squared, sizeof bits);
    return (static_cast<uint64_t>(bits) << 32) | static_cast<uint32_t>(~position);
}

}  // namespace

void PartnerGrid::rebuild(const Population& population) {
    const int32_t count = population.size();
    placedX.clear();
    placedY.clear();
    placedPosition.clear();
    where.assign(static_cast<size_t>(count), Place{noBucket, -1});
    for (int32_t k = 0; k < count; ++k) {
        const Cell& cell = population.cellAt(k);
        if (std::isfinite(cell.x) && std::isfinite(cell.y)) {
            placedX.push_back(cell.x);
            placedY.push_back(cell.y);
            placedPosition.push_back(k);
        }
    }
    layOut(false);
}

void PartnerGrid::gatherPlaced(int32_t position, float x, float y) {
    placedX.clear();
    placedY.clear();
    placedPosition.clear();
    for (size_t p = 0; p < where.size(); ++p) {
        const Place place = where[p];
        if (static_cast<int32_t>(p) == position) {
            placedX.push_back(x);
            placedY.push_back(y);
        } else if (place.bucket >= 0) {
            placedX.push_back(slotX[static_cast<size_t>(place.entry)]);
            placedY.push_back(slotY[static_cast<size_t>(place.entry)]);
        } else if (place.bucket == inOverflow) {
            placedX.push_back(overflowX[static_cast<size_t>(place.entry)]);
            placedY.push_back(overflowY[static_cast<size_t>(place.entry)]);
        } else {
            continue;
        }
        placedPosition.push_back(static_cast<int32_t>(p));
    }
}

void PartnerGrid::layOut(bool spare) {
    const size_t placed = placedX.size();
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    if (placed > 0) {
        const auto [lowX, highX] = std::minmax_element(placedX.begin(), placedX.end());
        const auto [lowY, highY] = std::minmax_element(placedY.begin(), placedY.end());
        minX = *lowX;
        maxX = *highX;
        minY = *lowY;
        maxY = *highY;
    }
    minX = std::clamp(minX, -worldLimit, worldLimit);
    maxX = std::clamp(maxX, -worldLimit, worldLimit);
    minY = std::clamp(minY, -worldLimit, worldLimit);
    maxY = std::clamp(maxY, -worldLimit, worldLimit);

    // The edge is the power of two at or below `bucketShare` times the side of the
    // square each cell has on average: about one cell to a bucket, so that the
    // bucket and its neighbours nearly always hold the partner and the search
    // seldom widens. Smaller buckets mean fewer distances and more runs to start;
    // this measured best.
    constexpr double bucketShare = 1.2;
    const auto count = static_cast<double>(std::max<size_t>(placed, 1));
    const double area = std::max(maxX - minX, 1.0) * std::max(maxY - minY, 1.0);
    const double side = bucketShare * std::sqrt(area / count);
    edge = largestEdge;
    while (edge > smallestEdge && edge > side) edge *= 0.5;
    // A wide scatter with few cells gets larger buckets rather than a huge grid.
    const double bucketLimit = std::max(static_cast<double>(minimumBuckets), 4.0 * count);
    for (;;) {
        inverseEdge = 1.0 / edge;
        firstColumn = std::floor(minX * inverseEdge) - padding;
        firstRow = std::floor(minY * inverseEdge) - padding;
        const double columnCount = std::floor(maxX * inverseEdge) + padding - firstColumn + 1.0;
        const double rowCount = std::floor(maxY * inverseEdge) + padding - firstRow + 1.0;
        if (columnCount * rowCount <= bucketLimit) {
            columns = static_cast<int32_t>(columnCount);
            rows = static_cast<int32_t>(rowCount);
            break;
        }
        edge *= 2.0;
    }

    // Counting sort into the buckets. Laid out by a move that found its bucket
    // full, each bucket gets room for one more and half as many again, so that
    // cells moving in rarely fill one before the next frame; a fresh layout gets
    // none, and the few cells that cross into a full bucket wait in the overflow.
    const auto bucketCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    placedBucket.resize(placed);
    filled.assign(bucketCount, 0);
    for (size_t e = 0; e < placed; ++e) {
        placedBucket[e] = bucketOf(placedX[e], placedY[e]);
        ++filled[static_cast<size_t>(placedBucket[e])];
    }
    start.resize(bucketCount + 1);
    int32_t next = 0;
    for (size_t b = 0; b < bucketCount; ++b) {
        start[b] = next;
        next += filled[b] + (spare ? 1 + filled[b] / 2 : 0);
        filled[b] = 0;
    }
    start[bucketCount] = next;
    // Free slots after the last bucket, for the search's reads past a run's end.
    const auto slots = static_cast<size_t>(next) + readAhead;
    slotX.assign(slots, freeSlot);
    slotY.assign(slots, freeSlot);
    slotPosition.assign(slots, -1);
    for (size_t e = 0; e < placed; ++e) {
        const auto bucket = static_cast<size_t>(placedBucket[e]);
        const auto at = static_cast<size_t>(start[bucket] + filled[bucket]++);
        slotX[at] = placedX[e];
        slotY[at] = placedY[e];
        slotPosition[at] = placedPosition[e];
        where[static_cast<size_t>(placedPosition[e])] = {static_cast<int32_t>(bucket), static_cast<int32_t>(at)};
    }
    overflowX.clear();
    overflowY.clear();
    overflowPosition.clear();
}

int32_t PartnerGrid::bucketOf(float x, float y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return noBucket;
    // A float times a power of two is exact in double, and clamping to whole-number
    // bounds before rounding down gives the clamped floor: every bucket number is
    // exact, and a cell beyond the grid lands in the edge bucket on its side.
    const double column = std::floor(std::clamp(x * inverseEdge, firstColumn, firstColumn + columns - 1)) - firstColumn;
    const double row = std::floor(std::clamp(y * inverseEdge, firstRow, firstRow + rows - 1)) - firstRow;
    return static_cast<int32_t>(row) * columns + static_cast<int32_t>(column);
}

void PartnerGrid::takeOut(int32_t position) {
    Place& place = where[static_cast<size_t>(position)];
    if (place.bucket >= 0) {
        const auto bucket = static_cast<size_t>(place.bucket);
        const auto last = static_cast<size_t>(start[bucket] + --filled[bucket]);
        const auto entry = static_cast<size_t>(place.entry);
        if (entry != last) {
            slotX[entry] = slotX[last];
            slotY[entry] = slotY[last];
            slotPosition[entry] = slotPosition[last];
            where[static_cast<size_t>(slotPosition[entry])].entry = place.entry;
        }
        slotX[last] = freeSlot;
        slotY[last] = freeSlot;
        slotPosition[last] = -1;
    } else if (place.bucket == inOverflow) {
        const auto entry = static_cast<size_t>(place.entry);
        const size_t last = overflowX.size() - 1;
        if (entry != last) {
            overflowX[entry] = overflowX[last];
            overflowY[entry] = overflowY[last];
            overflowPosition[entry] = overflowPosition[last];
            where[static_cast<size_t>(overflowPosition[entry])].entry = place.entry;
        }
        overflowX.pop_back();
        overflowY.pop_back();
        overflowPosition.pop_back();
    }
    place = {noBucket, -1};
}

void PartnerGrid::put(int32_t position, float x, float y) {
    const int32_t bucket = bucketOf(x, y);
    if (bucket < 0) {
        where[static_cast<size_t>(position)] = {noBucket, -1};
        return;
    }
    const auto home = static_cast<size_t>(bucket);
    if (start[home] + filled[home] < start[home + 1]) {
        const int32_t at = start[home] + filled[home]++;
        slotX[static_cast<size_t>(at)] = x;
        slotY[static_cast<size_t>(at)] = y;
        slotPosition[static_cast<size_t>(at)] = position;
        where[static_cast<size_t>(position)] = {bucket, at};
        return;
    }
    if (overflowX.size() < overflowLimit) {
        where[static_cast<size_t>(position)] = {inOverflow, static_cast<int32_t>(overflowX.size())};
        overflowX.push_back(x);
        overflowY.push_back(y);
        overflowPosition.push_back(position);
        return;
    }
    // The overflow is full: lay every bucket out again, this cell included, with
    // a box that takes in where it went.
    gatherPlaced(position, x, y);
    layOut(true);
}

void PartnerGrid::append(float x, float y) {
    where.push_back({noBucket, -1});
    put(size() - 1, x, y);
}

void PartnerGrid::move(int32_t position, float x, float y) {
    const Place place = where[static_cast<size_t>(position)];
    if (place.bucket >= 0 && bucketOf(x, y) == place.bucket) {
        slotX[static_cast<size_t>(place.entry)] = x;
        slotY[static_cast<size_t>(place.entry)] = y;
        return;
    }
    takeOut(position);
    put(position, x, y);
}

void PartnerGrid::remove(int32_t position) {
    takeOut(position);
    where.erase(where.begin() + position);
    // Free slots change too, harmlessly: their distance is never a partner's.
    for (int32_t& later : slotPosition) later -= later > position ? 1 : 0;
    for (int32_t& later : overflowPosition) later -= later > position ? 1 : 0;
}

namespace {

// The best rank among the slots [from, to) and `best`, never the searcher itself.
// The rank of one slot, or `none` for the searcher itself.
inline uint64_t rankAt(const float* xs, const float* ys, const int32_t* positions, int32_t k, double selfX,
                       double selfY, int32_t self) {
    // distanceSquared's arithmetic, written out so that it inlines.
    const double dx = selfX - xs[k];
    const double dy = selfY - ys[k];
    const uint64_t rank = rankOf(static_cast<float>(dx * dx + dy * dy), positions[k]);
    return positions[k] != self ? rank : std::numeric_limits<uint64_t>::max();
}

// The best rank among the slots from `from` to at least `to` and `best`, never the
// searcher itself. Runs are short, so they are read four slots at a time, at least
// once, whatever their length: the loop then rarely guesses its end wrong, and
// the slots read past the run are other cells, whose true ranks cannot make the
// result wrong, or free or padding slots, which never rank.
uint64_t bestAmong(const float* xs, const float* ys, const int32_t* positions, int32_t from, int32_t to,
                   double selfX, double selfY, int32_t self, uint64_t best) {
    int32_t k = from;
    do {
        const uint64_t a = std::min(rankAt(xs, ys, positions, k, selfX, selfY, self),
                                    rankAt(xs, ys, positions, k + 1, selfX, selfY, self));
        const uint64_t b = std::min(rankAt(xs, ys, positions, k + 2, selfX, selfY, self),
                                    rankAt(xs, ys, positions, k + 3, selfX, selfY, self));
        best = std::min(best, std::min(a, b));
        k += 4;
    } while (k < to);
    return best;
}

}  // namespace

int32_t PartnerGrid::nearest(int32_t position, float reachSquared) const {
    const Place place = where[static_cast<size_t>(position)];
    // From a position that is not finite every squared distance is infinite or NaN.
    if (place.bucket == noBucket) return -1;
    // Nothing is nearer than no distance; a negative reach's bits would not rank.
    if (!(reachSquared > 0.0f)) return -1;
    const bool overflowed = place.bucket == inOverflow;
    const auto entry = static_cast<size_t>(place.entry);
    const float selfX = overflowed ? overflowX[entry] : slotX[entry];
    const float selfY = overflowed ? overflowY[entry] : slotY[entry];
    const int32_t bucket = overflowed ? bucketOf(selfX, selfY) : place.bucket;
    const int32_t row = bucket / columns;
    const int32_t column = bucket - row * columns;
    const double x = selfX;
    const double y = selfY;

    // Below the reach a first find must be: a rank at the reach itself, of any
    // position, is not below this one.
    const uint64_t none = rankOf(reachSquared, -1);
    uint64_t best = none;
    for (int32_t k = 0; k < static_cast<int32_t>(overflowX.size()); ++k) {
        best = std::min(best, rankAt(overflowX.data(), overflowY.data(), overflowPosition.data(), k, x, y, position));
    }
    const float* xs = slotX.data();
    const float* ys = slotY.data();
    const int32_t* positions = slotPosition.data();
    const int32_t* starts = start.data();
    // Columns fromColumn to toColumn of a row are one run of slots.
    const auto look = [&](int32_t r, int32_t fromColumn, int32_t toColumn) {
        const int32_t* rowStart = starts + static_cast<size_t>(r) * static_cast<size_t>(columns);
        best = bestAmong(xs, ys, positions, rowStart[fromColumn], rowStart[toColumn + 1], x, y, position, best);
    };

    // The first look takes the bucket and its eight neighbours, three runs of
    // slots; each later one the ring of buckets round what was seen, or the whole
    // square while that is still small.
    for (int32_t ring = 1;; ++ring) {
        const int32_t left = column - ring;
        const int32_t right = column + ring;
        const int32_t bottom = row - ring;
        const int32_t top = row + ring;
        const int32_t fromColumn = std::max(left, 0);
        const int32_t toColumn = std::min(right, columns - 1);
        if (ring <= 3) {
            // Whole rows: a run as long as the middle rows' two ends costs one read of
            // four slots where the two ends cost two, and cells read again are harmless.
            for (int32_t r = std::max(bottom, 0); r <= std::min(top, rows - 1); ++r) look(r, fromColumn, toColumn);
        } else {
            if (bottom >= 0) look(bottom, fromColumn, toColumn);
            if (top < rows) look(top, fromColumn, toColumn);
            for (int32_t r = std::max(bottom + 1, 0); r <= std::min(top - 1, rows - 1); ++r) {
                if (left >= 0) look(r, left, left);
                if (right < columns) look(r, right, right);
            }
        }
        // A cell in no bucket seen so far lies beyond one side of the seen box that
        // still has buckets behind it, farther than this cell is from that side;
        // rounding keeps order, so its squared distance is at least `bound`.
        double gap = std::numeric_limits<double>::infinity();
        if (left > 0) gap = std::min(gap, x - (firstColumn + left) * edge);
        if (right < columns - 1) gap = std::min(gap, (firstColumn + right + 1) * edge - x);
        if (bottom > 0) gap = std::min(gap, y - (firstRow + bottom) * edge);
        if (top < rows - 1) gap = std::min(gap, (firstRow + top + 1) * edge - y);
        if (gap == std::numeric_limits<double>::infinity()) break;  // every bucket seen
        const float bound = static_cast<float>(gap * gap);
        if (best < rankOf(bound, -1) || bound >= reachSquared) break;
    }
    return best < none ? static_cast<int32_t>(~static_cast<uint32_t>(best)) : -1;
}
