// BreedingRecord: keeping the player's children and their parents, the best closeness
// to each target, the plot's points, and the bounds on all three.
#include "sim/breeding_record.h"

#include <algorithm>
#include <iterator>

#include "sim/progress.h"

namespace {
// Shifts the mask down until no bits remain, adding the lowest each time: binary 10110 gives 3,
// and 0 gives 0.
int nearCount(uint32_t mask) {
    int count = 0;
    for (; mask != 0; mask >>= 1) count += static_cast<int>(mask & 1u);
    return count;
}

// Both comparisons are strict, so on a full tie the earlier child stays best. With 3 near traits
// at 0.4 on record, 3 at 0.4 changes nothing, while 4 at 0.9 wins. The starting near of -1 lets
// even a child with no near trait become the first best.
bool closer(int32_t near, double distance, const BreedingRecord::Best& best) {
    return near > best.near || (near == best.near && distance < best.distance);
}
}  // namespace

BreedingRecord::Member::Member(const Cell& cell, const SpeciesGoals& goals)
    : serial(cell.serial), look(cell) {
    traits.organelles = cell.organelleCount();
    traits.red = cell.red;
    traits.green = cell.green;
    traits.blue = cell.blue;
    traits.shape = cell.shape;
    for (int t = 0; t < targetCount; ++t) {
        const TargetProfile* target = goals.chosenTarget(t);
        if (target == nullptr) continue;
        nearMask[t] = Progress::likeness(cell, goals, t);
        distance[t] = SpeciesGoals::bandDistance(cell, *target);
    }
}

void BreedingRecord::noteBirth(const Cell& child, const Cell& parent, const Cell& partner,
                               const SpeciesGoals& goals, const Progress& progress) {
    if (!progress.playersBirth(parent, partner)) return;
    const double now = progress.playSeconds;

    ++bred;
    bool close[Progress::targetCount];
    Progress::closeTargets(child, goals, close);
    // A child close to both targets still counts once.
    if (close[0] || close[1]) {
        if (counted == 0) firstCounted = now;
        ++counted;
    }

    Member member(child, goals);
    member.playersChild = true;
    member.bornAt = now;
    member.parent = parent.serial;
    member.partner = partner.serial;

    PlotPoint point;
    point.at = now;
    point.child = child.serial;
    for (int t = 0; t < targetCount; ++t) {
        if (goals.chosenTarget(t) == nullptr) continue;
        point.near[t] = nearCount(member.nearMask[t]);
        Best& best = bests[t];
        if (closer(point.near[t], member.distance[t], best)) {
            best.child = child.serial;
            best.near = point.near[t];
            best.distance = member.distance[t];
            best.at = now;
        }
        // Taken after the update above, so the point includes this child's own effect; thinPlot
        // compares these values between neighbouring points.
        point.bestNear[t] = best.near;
        point.bestDistance[t] = best.distance;
    }

    // Parents go in before the child, so kept holds them ahead of it. If the record holds a parent
    // already, nothing is added.
    keepParent(parent, goals);
    keepParent(partner, goals);
    kept.push_back(std::move(member));
    ++keptChildren;
    // Each birth adds one child, so forgetting one is enough to restore the limit. The new child
    // takes part too, and is itself forgotten if every older one is on a best line.
    if (keptChildren > maxChildren) forgetOne();

    if (points.size() >= maxPlotPoints) thinPlot();
    points.push_back(point);
}

// A linear search. The pointer leads into kept, so a later birth, which may add or erase members,
// can invalidate it.
const BreedingRecord::Member* BreedingRecord::find(uint64_t serial) const {
    if (serial == 0) return nullptr;
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&](const Member& m) { return m.serial == serial; });
    return found != kept.end() ? &*found : nullptr;
}

BreedingRecord::FamilyTree BreedingRecord::familyTree(int target) const {
    FamilyTree tree;
    tree.child = closest(target);
    if (tree.child == nullptr) return tree;
    const uint64_t parentSerials[2] = {tree.child->parent, tree.child->partner};
    for (int p = 0; p < 2; ++p) {
        const Member* parent = find(parentSerials[p]);
        tree.parents[p] = parent;
        if (parent == nullptr || !parent->playersChild) continue;
        // Parent 0 fills slots 0 and 1, parent 1 slots 2 and 3.
        tree.grandparents[2 * p] = find(parent->parent);
        tree.grandparents[2 * p + 1] = find(parent->partner);
    }
    return tree;
}

void BreedingRecord::keepParent(const Cell& cell, const SpeciesGoals& goals) {
    // A parent of the player's breeding is kept already, with its own parents.
    if (find(cell.serial) != nullptr) return;
    kept.emplace_back(cell, goals);
}

bool BreedingRecord::named(uint64_t serial) const {
    return std::any_of(kept.begin(), kept.end(), [&](const Member& m) {
        return m.playersChild && (m.parent == serial || m.partner == serial);
    });
}

void BreedingRecord::forgetOne() {
    // The best lines: each target's closest child and every forebear the record holds.
    std::vector<uint64_t> line;
    for (const Best& best : bests) {
        if (best.child != 0) line.push_back(best.child);
    }
    // The list grows while it is walked, so each forebear found is followed in turn. An index
    // survives the reallocation push_back may cause, and the duplicate check keeps shared
    // ancestors from being walked twice.
    for (size_t i = 0; i < line.size(); ++i) {
        const Member* member = find(line[i]);
        if (member == nullptr || !member->playersChild) continue;
        for (uint64_t forebear : {member->parent, member->partner}) {
            if (std::find(line.begin(), line.end(), forebear) == line.end()) line.push_back(forebear);
        }
    }
    const auto onLine = [&](const Member& m) { return std::find(line.begin(), line.end(), m.serial) != line.end(); };
    // Children are appended at birth and erasing keeps the order, so the first match is the
    // oldest.
    auto victim = std::find_if(kept.begin(), kept.end(), [&](const Member& m) { return m.playersChild && !onLine(m); });
    if (victim == kept.end()) {
        // The best lines hold every kept child: their oldest generations go, but never a
        // closest child itself (there are at most two of them, and many more children).
        const auto isBest = [&](const Member& m) {
            return std::any_of(std::begin(bests), std::end(bests), [&](const Best& b) { return b.child == m.serial; });
        };
        victim = std::find_if(kept.begin(), kept.end(), [&](const Member& m) { return m.playersChild && !isBest(m); });
    }
    // Copied out first, because the erase invalidates victim.
    const uint64_t forebears[2] = {victim->parent, victim->partner};
    kept.erase(victim);
    --keptChildren;
    for (uint64_t serial : forebears) {
        const auto outside = std::find_if(kept.begin(), kept.end(), [&](const Member& m) {
            return m.serial == serial && !m.playersChild;
        });
        // The victim is already gone, so named sees only the remaining children. A parent that
        // another child still names stays.
        if (outside != kept.end() && !named(serial)) kept.erase(outside);
    }
}

void BreedingRecord::thinPlot() {
    // With five traits, a chosen target's best climbs from -1 to at most 5, six rises, so two
    // targets make at most 12 among the 511 neighbouring pairs of a full plot.
    static_assert(maxPlotPoints > 2 * (SpeciesGoals::traitCount + 1),
                  "more points than the near-trait counts can rise, so one always raised none");
    // The first point has no predecessor and always stays. A dropped point has the same bestNear
    // as the one before it, so the next point's comparison comes out the same.
    for (size_t i = 1; i < points.size(); ++i) {
        bool raised = false;
        for (int t = 0; t < targetCount; ++t) raised = raised || points[i].bestNear[t] != points[i - 1].bestNear[t];
        if (!raised) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}
