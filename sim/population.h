// Population: every free-swimming cell of the stream, in order of arrival,
// with the selection, the drag anchor and the selector animation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sim/cell.h"
#include "sim/partner_grid.h"
#include "sim/species_goals.h"

class Population {
public:
    // Breeding stops while this many cells are alive: without a ceiling the
    // stream can grow without bound and starve the frame.
    static constexpr int32_t maxCells = 1024;

    std::vector<std::unique_ptr<Cell>> cells;  // positions are the cells' partner indices
    Cell* selected = nullptr;                  // one of cells, or none; never owns
    float selectorAngle = 0.0f;                // degrees, [0, 360)
    float selectorScale = 14.0f;               // world units, swings 14 .. 17.5
    bool selectorGrowing = true;
    // Where a drag began: the pointer and the selected cell then, world units.
    struct DragAnchor {
        float pointerX = 0.0f;
        float pointerY = 0.0f;
        float cellX = 0.0f;
        float cellY = 0.0f;
    };
    std::optional<DragAnchor> dragAnchor;      // none while no drag is in progress
    // Told of each child right after it joins the list, with the cell whose mating
    // made it and that cell's partner, for feedback beside the rules; it may read
    // the three but must change nothing of the population.
    std::function<void(const Cell& child, const Cell& parent, const Cell& partner)> onBirth;
    // The goals each newcomer is matched against; the world's, owned there. With none,
    // newcomers are matched against goals with no targets chosen.
    const SpeciesGoals* goals = nullptr;

    Population() = default;
    Population(const Population&) = delete;
    Population& operator=(const Population&) = delete;

    int32_t size() const { return static_cast<int32_t>(cells.size()); }
    Cell& cellAt(int32_t i) const { return *cells[static_cast<size_t>(i)]; }

    void spawnRandomCell();
    void spawnReplacementCell(int32_t childrenBred);
    // One frame of every cell's life, its partner found through the grid.
    void update(float dt);
    // The same pass with another partner search (start, step, arrived, removed; see
    // GridSearch in population.cpp), defined in population_pass.h.
    template <class Search>
    void updateWith(float dt, Search& search);

    // Whether a drag holds the selected cell now: one is selected and the anchor is set.
    bool holding() const { return selected != nullptr && dragAnchor.has_value(); }

    void pick(float x, float y);
    void drag(float x, float y);
    void resetDrag();
    // Where a drag in progress puts the held cell for a pointer at (x, y), world units:
    // at its offset from the pointer when the drag began.
    void dragPlace(float x, float y, float& cellX, float& cellY) const;

private:
    // Destroys the cell at position i, clearing the selection if it was that cell.
    void removeAt(int32_t i);

    class GridSearch;
    // Follows the pass: rebuilt at its start, told of every move, arrival and departure.
    PartnerGrid partners;
};
