// BreedingRecord: the player's breeding, kept for the lab notebook. Every child the
// player bred, with both parents, by serial, their five traits and the time of birth,
// so that a line can be followed back to the newcomers it came from; and per target the
// best closeness the player's children reached over play time. Like Progress it sits
// beside the rules: it reads the cells, the goals and the player's hold, changes none
// of them and draws no random number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "sim/cell.h"
#include "sim/species_goals.h"

class Progress;

class BreedingRecord {
public:
    static constexpr int targetCount = 2;  // 0: target A (upper slot), 1: target B (lower), as Progress
    // A run breeds a few hundred children at most; the record keeps this many of the
    // player's children. Past it, each new child makes room by forgetting the oldest kept
    // child that is neither the closest to a target nor an ancestor of one (should the
    // best lines hold every kept child, the oldest that is not itself a closest child),
    // with the outside parents only it named. The figures go on counting every child.
    static constexpr size_t maxChildren = 512;
    // The plot keeps a point for each of the player's children up to this many. Past it,
    // each new point makes room by dropping the oldest point that raised no target's
    // near-trait count: the near-trait line stays exact, its marks thin out from the start.
    static constexpr size_t maxPlotPoints = 512;
    // Outside parents are kept only while a kept child names them: at most two a child.
    static constexpr size_t maxMembers = 3 * maxChildren;
    static_assert(maxChildren > 2, "room for a child besides the closest ones");

    // The five traits the targets are measured on.
    struct Traits {
        int32_t organelles = 0;
        float red = 0.0f;  // colour genes, nominally 0..1
        float green = 0.0f;
        float blue = 0.0f;
        float shape = 0.0f;  // stretch along the cell's own y axis
    };

    // One cell of the record: a child of the player's, or a parent that was not one (a
    // newcomer, or a child the stream bred by itself), whose own parents are unknown.
    struct Member {
        Member(const Cell& cell, const SpeciesGoals& goals);

        uint64_t serial = 0;
        Traits traits;
        bool playersChild = false;
        double bornAt = -1.0;  // play seconds at the birth; -1 for a parent not bred by the player
        // The cell whose mating made it and that cell's partner, by serial; 0 = unknown.
        uint64_t parent = 0;
        uint64_t partner = 0;
        // One bit a trait near each target (SpeciesGoals::closeTraitMask); 0 for a target not chosen.
        uint32_t nearMask[targetCount] = {0u, 0u};
        // SpeciesGoals::bandDistance to each target; infinity for a target not chosen.
        double distance[targetCount] = {std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::infinity()};
        // A copy of the cell as it was when it entered the record, for the notebook's
        // drawing at rest. A copy draws no random number and takes no new serial.
        Cell look;
    };

    // The closest child so far: the most near traits, then the smallest distance.
    struct Best {
        uint64_t child = 0;  // serial; 0 = none yet
        int32_t near = -1;   // 0..5; -1 = none yet
        double distance = std::numeric_limits<double>::infinity();
        double at = -1.0;    // play seconds at its birth
    };

    // One child of the player's on the closeness plot, with each target's best after it.
    struct PlotPoint {
        double at = 0.0;     // play seconds at the birth
        uint64_t child = 0;  // serial
        int32_t near[targetCount] = {0, 0};        // the child's own near traits, 0..5
        int32_t bestNear[targetCount] = {-1, -1};  // 0..5, -1 for a target not chosen
        double bestDistance[targetCount] = {std::numeric_limits<double>::infinity(),
                                            std::numeric_limits<double>::infinity()};
    };

    // A child and its forebears as far as the record knows them: null where a forebear is
    // not in it. grandparents[0] and [1] are parents[0]'s parent and partner, [2] and [3]
    // parents[1]'s.
    struct FamilyTree {
        const Member* child = nullptr;
        const Member* parents[2] = {nullptr, nullptr};
        const Member* grandparents[4] = {nullptr, nullptr, nullptr, nullptr};
    };

    // Told of every birth right where Progress::noteBirth is (Population::onBirth): the
    // child, the cell whose mating made it and its partner. Only a birth that is the
    // player's by Progress::playersBirth is kept, at Progress::playSeconds.
    void noteBirth(const Cell& child, const Cell& parent, const Cell& partner, const SpeciesGoals& goals,
                   const Progress& progress);

    // What the notebook reads.
    const Member* find(uint64_t serial) const;  // null for 0 or a cell not (or no longer) kept
    const Best& best(int target) const { return bests[target]; }
    const Member* closest(int target) const { return find(bests[target].child); }
    FamilyTree familyTree(int target) const;  // the closest child's; all null before any
    const std::vector<PlotPoint>& plot() const { return points; }
    int32_t childrenBred() const { return bred; }      // every child of the player's, forgotten ones too
    int32_t childrenCounted() const { return counted; }  // of those, close to a target (Progress's count)
    double firstCountedAt() const { return firstCounted; }  // play seconds; -1 before the first
    const std::vector<Member>& members() const { return kept; }  // children and outside parents, in order kept
    size_t childrenKept() const { return keptChildren; }

private:
    // Keeps an outside parent unless the record holds it already.
    void keepParent(const Cell& cell, const SpeciesGoals& goals);
    // Forgets one child to stay within maxChildren, and the outside parents only it named.
    void forgetOne();
    // Drops the oldest point that raised no near-trait count, to stay within maxPlotPoints.
    void thinPlot();
    bool named(uint64_t serial) const;  // whether a kept child has it as parent or partner

    std::vector<Member> kept;
    size_t keptChildren = 0;
    std::vector<PlotPoint> points;
    Best bests[targetCount];
    int32_t bred = 0;
    int32_t counted = 0;
    double firstCounted = -1.0;
};
