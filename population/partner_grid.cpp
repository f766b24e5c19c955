// PartnerGrid: bucketing of cell positions and the nearest-partner search that
// widens ring by ring until no unseen cell can be nearer.
#include "population/partner_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "organisms/vector_math.h"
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
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    int32_t placed = 0;
    for (int32_t k = 0; k < count; ++k) {
        const Cell& cell = population.cellAt(k);
        if (!std::isfinite(cell.x) || !std::isfinite(cell.y)) continue;
        minX = std::min(minX, static_cast<double>(cell.x));
        maxX = std::max(maxX, static_cast<double>(cell.x));
        minY = std::min(minY, static_cast<double>(cell.y));
        maxY = std::max(maxY, static_cast<double>(cell.y));
        ++placed;
    }
    if (placed == 0) minX = maxX = minY = maxY = 0.0;
    minX = std::clamp(minX, -worldLimit, worldLimit);
    maxX = std::clamp(maxX, -worldLimit, worldLimit);
    minY = std::clamp(minY, -worldLimit, worldLimit);
    maxY = std::clamp(maxY, -worldLimit, worldLimit);

    // About one cell to a bucket: the edge is the power of two at or below 1.5
    // times the side of the area each cell has on average.
    const double area = std::max(maxX - minX, 1.0) * std::max(maxY - minY, 1.0);
    const double side = 1.5 * std::sqrt(area / std::max(placed, 1));
    edge = largestEdge;
    while (edge > smallestEdge && edge > side) edge *= 0.5;
    // A wide scatter with few cells gets larger buckets rather than a huge grid.
    const double bucketLimit = std::max<double>(minimumBuckets, 4.0 * count);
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

    // Buckets keep their storage from frame to frame.
    const size_t bucketCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    if (buckets.size() < bucketCount) buckets.resize(bucketCount);
    for (auto& bucket : buckets) bucket.clear();
    slots.clear();
    slotAt.clear();
    freeSlots.clear();
    for (int32_t k = 0; k < count; ++k) {
        const Cell& cell = population.cellAt(k);
        append(cell.x, cell.y);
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

void PartnerGrid::insert(int32_t slot) {
    Slot& s = slots[static_cast<size_t>(slot)];
    if (s.bucket < 0) return;
    auto& bucket = buckets[static_cast<size_t>(s.bucket)];
    s.place = static_cast<int32_t>(bucket.size());
    bucket.push_back({s.x, s.y, slot});
}

void PartnerGrid::takeOut(int32_t slot) {
    const Slot& s = slots[static_cast<size_t>(slot)];
    if (s.bucket < 0) return;
    auto& bucket = buckets[static_cast<size_t>(s.bucket)];
    const Entry last = bucket.back();
    bucket[static_cast<size_t>(s.place)] = last;
    slots[static_cast<size_t>(last.slot)].place = s.place;
    bucket.pop_back();
}

void PartnerGrid::append(float x, float y) {
    int32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<int32_t>(slots.size());
        slots.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    slots[static_cast<size_t>(slot)] = {x, y, bucketOf(x, y), 0, size()};
    slotAt.push_back(slot);
    insert(slot);
}

void PartnerGrid::move(int32_t position, float x, float y) {
    const int32_t slot = slotAt[static_cast<size_t>(position)];
    Slot& s = slots[static_cast<size_t>(slot)];
    s.x = x;
    s.y = y;
    const int32_t bucket = bucketOf(x, y);
    if (bucket == s.bucket) {
        if (bucket >= 0) {
            Entry& entry = buckets[static_cast<size_t>(bucket)][static_cast<size_t>(s.place)];
            entry.x = x;
            entry.y = y;
        }
        return;
    }
    takeOut(slot);
    s.bucket = bucket;
    insert(slot);
}

void PartnerGrid::remove(int32_t position) {
    const int32_t slot = slotAt[static_cast<size_t>(position)];
    takeOut(slot);
    freeSlots.push_back(slot);
    slotAt.erase(slotAt.begin() + position);
    for (int32_t p = position; p < size(); ++p) slots[static_cast<size_t>(slotAt[static_cast<size_t>(p)])].position = p;
}

int32_t PartnerGrid::nearest(int32_t position, float reachSquared) const {
    const int32_t selfSlot = slotAt[static_cast<size_t>(position)];
    const Slot& self = slots[static_cast<size_t>(selfSlot)];
    // From a position that is not finite every squared distance is infinite or NaN.
    if (self.bucket < 0) return -1;
    const int32_t column = self.bucket % columns;
    const int32_t row = self.bucket / columns;

    float best = reachSquared;
    int32_t bestSlot = -1;
    const auto look = [&](int32_t c, int32_t r) {
        for (const Entry& entry : buckets[static_cast<size_t>(r * columns + c)]) {
            if (entry.slot == selfSlot) continue;
            const float squared = static_cast<float>(distanceSquared(self.x, self.y, entry.x, entry.y));
            if (squared < best) {
                best = squared;
                bestSlot = entry.slot;
            } else if (squared == best && bestSlot >= 0 &&
                       slots[static_cast<size_t>(entry.slot)].position > slots[static_cast<size_t>(bestSlot)].position) {
                bestSlot = entry.slot;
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
        if (bottom >= 0) {
            for (int32_t c = fromColumn; c <= toColumn; ++c) look(c, bottom);
        }
        if (ring > 0 && top < rows) {
            for (int32_t c = fromColumn; c <= toColumn; ++c) look(c, top);
        }
        for (int32_t r = std::max(bottom + 1, 0); r <= std::min(top - 1, rows - 1); ++r) {
            if (left >= 0) look(left, r);
            if (ring > 0 && right < columns) look(right, r);
        }
        if (left <= 0 && right >= columns - 1 && bottom <= 0 && top >= rows - 1) break;  // every bucket seen
        // A cell in no bucket seen so far lies more than ring * edge away on one
        // axis, so its squared distance, rounded up or down, is at least `bound`.
        const double span = ring * edge;
        const float bound = static_cast<float>(span * span);
        if (bestSlot >= 0 ? best < bound : bound >= reachSquared) break;
    }
    return bestSlot >= 0 ? slots[static_cast<size_t>(bestSlot)].position : -1;
}
