// PartnerGrid: bucketing of cell positions and the nearest-partner search that
// widens ring by ring until no unseen cell can be nearer.
#include "population/partner_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "population/population.h"

namespace {

// Cells beyond this many world units from the origin share the outermost buckets:
// the grid stays small, and its bucket numbers stay whole numbers far below 2^53.
constexpr double worldLimit = 1048576.0;
constexpr double smallestEdge = 1.0 / 64.0;  // world units
constexpr double largestEdge = 8.0;          // one ring of buckets already spans the reach
constexpr int32_t padding = 2;               // spare buckets round the box, for cells that move
constexpr int32_t minimumBuckets = 4096;

}  // namespace

void PartnerGrid::rebuild(const Population& population) {
    const int32_t count = population.size();
    std::vector<Entry> placed;
    placed.reserve(static_cast<size_t>(count));
    where.assign(static_cast<size_t>(count), Place{-1, -1});
    for (int32_t k = 0; k < count; ++k) {
        const Cell& cell = population.cellAt(k);
        if (std::isfinite(cell.x) && std::isfinite(cell.y)) placed.push_back({cell.x, cell.y, k});
    }
    layOut(placed);
}

void PartnerGrid::layOut(const std::vector<Entry>& placed) {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    if (!placed.empty()) {
        minX = maxX = placed.front().x;
        minY = maxY = placed.front().y;
    }
    for (const Entry& entry : placed) {
        minX = std::min(minX, static_cast<double>(entry.x));
        maxX = std::max(maxX, static_cast<double>(entry.x));
        minY = std::min(minY, static_cast<double>(entry.y));
        maxY = std::max(maxY, static_cast<double>(entry.y));
    }
    minX = std::clamp(minX, -worldLimit, worldLimit);
    maxX = std::clamp(maxX, -worldLimit, worldLimit);
    minY = std::clamp(minY, -worldLimit, worldLimit);
    maxY = std::clamp(maxY, -worldLimit, worldLimit);

    // At most about half a cell to a bucket: the edge is the power of two at or
    // below 0.75 times the side of the square each cell has on average. Smaller
    // buckets mean fewer distances and more buckets to visit; this measured best.
    const auto count = static_cast<double>(std::max<size_t>(placed.size(), 1));
    const double area = std::max(maxX - minX, 1.0) * std::max(maxY - minY, 1.0);
    const double side = 0.75 * std::sqrt(area / count);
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

    // Counting sort into the buckets, each with room for two more and half as many
    // again, so that cells moving in rarely fill a bucket before the next frame.
    const auto bucketCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    std::vector<int32_t> bucketOfEntry(placed.size());
    buckets.assign(bucketCount + 1, Bucket{0, 0});
    for (size_t e = 0; e < placed.size(); ++e) {
        bucketOfEntry[e] = bucketOf(placed[e].x, placed[e].y);
        ++buckets[static_cast<size_t>(bucketOfEntry[e])].filled;
    }
    int32_t next = 0;
    for (Bucket& bucket : buckets) {
        bucket.first = next;
        next += bucket.filled + 2 + bucket.filled / 2;
        bucket.filled = 0;
    }
    entries.resize(static_cast<size_t>(next));
    for (size_t e = 0; e < placed.size(); ++e) {
        Bucket& bucket = buckets[static_cast<size_t>(bucketOfEntry[e])];
        const int32_t at = bucket.first + bucket.filled++;
        entries[static_cast<size_t>(at)] = placed[e];
        where[static_cast<size_t>(placed[e].position)] = {bucketOfEntry[e], at};
    }
}

int32_t PartnerGrid::bucketOf(float x, float y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    // A float times a power of two is exact in double, and clamping to whole-number
    // bounds before rounding down gives the clamped floor: every bucket number is
    // exact, and a cell beyond the grid lands in the edge bucket on its side.
    const double column = std::floor(std::clamp(x * inverseEdge, firstColumn, firstColumn + columns - 1)) - firstColumn;
    const double row = std::floor(std::clamp(y * inverseEdge, firstRow, firstRow + rows - 1)) - firstRow;
    return static_cast<int32_t>(row) * columns + static_cast<int32_t>(column);
}

void PartnerGrid::takeOut(int32_t position) {
    Place& place = where[static_cast<size_t>(position)];
    if (place.bucket < 0) return;
    Bucket& bucket = buckets[static_cast<size_t>(place.bucket)];
    const int32_t last = bucket.first + --bucket.filled;
    if (place.entry != last) {
        const Entry moved = entries[static_cast<size_t>(last)];
        entries[static_cast<size_t>(place.entry)] = moved;
        where[static_cast<size_t>(moved.position)].entry = place.entry;
    }
    place = {-1, -1};
}

void PartnerGrid::put(int32_t position, float x, float y) {
    const int32_t bucket = bucketOf(x, y);
    if (bucket < 0) {
        where[static_cast<size_t>(position)] = {-1, -1};
        return;
    }
    Bucket& home = buckets[static_cast<size_t>(bucket)];
    if (home.first + home.filled < (&home)[1].first) {
        const int32_t at = home.first + home.filled++;
        entries[static_cast<size_t>(at)] = {x, y, position};
        where[static_cast<size_t>(position)] = {bucket, at};
        return;
    }
    // The bucket is full: lay every bucket out again, this cell included, with a
    // box that takes in where it went.
    std::vector<Entry> placed;
    placed.reserve(where.size());
    for (size_t p = 0; p < where.size(); ++p) {
        if (static_cast<int32_t>(p) == position) {
            placed.push_back({x, y, position});
        } else if (where[p].bucket >= 0) {
            placed.push_back(entries[static_cast<size_t>(where[p].entry)]);
        }
    }
    layOut(placed);
}

void PartnerGrid::append(float x, float y) {
    where.push_back({-1, -1});
    put(size() - 1, x, y);
}

void PartnerGrid::move(int32_t position, float x, float y) {
    const Place place = where[static_cast<size_t>(position)];
    if (place.bucket >= 0 && bucketOf(x, y) == place.bucket) {
        Entry& entry = entries[static_cast<size_t>(place.entry)];
        entry.x = x;
        entry.y = y;
        return;
    }
    takeOut(position);
    put(position, x, y);
}

void PartnerGrid::remove(int32_t position) {
    takeOut(position);
    where.erase(where.begin() + position);
    // Spare room changes too, harmlessly: it is never read.
    for (Entry& entry : entries) entry.position -= entry.position > position ? 1 : 0;
}

int32_t PartnerGrid::nearest(int32_t position, float reachSquared) const {
    const Place place = where[static_cast<size_t>(position)];
    // From a position that is not finite every squared distance is infinite or NaN.
    if (place.bucket < 0) return -1;
    const Entry self = entries[static_cast<size_t>(place.entry)];
    const int32_t row = place.bucket / columns;
    const int32_t column = place.bucket - row * columns;

    float best = reachSquared;
    int32_t bestPosition = -1;
    const auto look = [&](int32_t r, int32_t fromColumn, int32_t toColumn) {
        const auto rowStart = static_cast<size_t>(r) * static_cast<size_t>(columns);
        for (size_t b = rowStart + static_cast<size_t>(fromColumn); b <= rowStart + static_cast<size_t>(toColumn); ++b) {
            const Entry* entry = entries.data() + buckets[b].first;
            const Entry* end = entry + buckets[b].filled;
            for (; entry != end; ++entry) {
                // distanceSquared's arithmetic, written out so that it inlines.
                const double dx = static_cast<double>(self.x) - entry->x;
                const double dy = static_cast<double>(self.y) - entry->y;
                const float squared = static_cast<float>(dx * dx + dy * dy);
                // Nearer, or as near and later in the list (a first find must be
                // below the reach); never the searcher itself.
                if (squared < best) {
                    if (entry->position == position) continue;
                    best = squared;
                    bestPosition = entry->position;
                } else if (squared == best && bestPosition >= 0 && entry->position > bestPosition &&
                           entry->position != position) {
                    bestPosition = entry->position;
                }
            }
        }
    };

    for (int32_t ring = 0;; ++ring) {
        const int32_t left = column - ring;
        const int32_t right = column + ring;
        const int32_t bottom = row - ring;
        const int32_t top = row + ring;
        const int32_t fromColumn = std::max(left, 0);
        const int32_t toColumn = std::min(right, columns - 1);
        if (bottom >= 0) look(bottom, fromColumn, toColumn);
        if (ring > 0 && top < rows) look(top, fromColumn, toColumn);
        for (int32_t r = std::max(bottom + 1, 0); r <= std::min(top - 1, rows - 1); ++r) {
            if (left >= 0) look(r, left, left);
            if (ring > 0 && right < columns) look(r, right, right);
        }
        if (left <= 0 && right >= columns - 1 && bottom <= 0 && top >= rows - 1) break;  // every bucket seen
        // A cell in no bucket seen so far lies more than ring * edge away on one
        // axis, so its squared distance, however it rounds, is at least `bound`.
        const double span = ring * edge;
        const float bound = static_cast<float>(span * span);
        if (bestPosition >= 0 ? best < bound : bound >= reachSquared) break;
    }
    return bestPosition;
}
