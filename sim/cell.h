// Cell: one organism of the stream, or a target specimen in the glass case.
// Construction and organelles; behaviour and mating live beside it, its drawing in render/.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/point2.h"

class Population;

class Cell {
public:
    float x = 0.0f;              // world units
    float y = 0.0f;              // world units
    float heading = 0.0f;        // degrees, counter-clockwise about +z
    float headingTarget = 0.0f;  // degrees, (0, 360] once chosen
    float wanderX = 0.0f;        // world point the cell swims toward
    float wanderY = 0.0f;
    // One organelle is the i-th entry of all four arrays; they always have the same length.
    std::vector<Point2> organelleOffsets;        // organelle square, 0 .. 0.5 on both axes
    std::vector<Point2> organelleOffsetTargets;  // organelle square
    std::vector<float> organelleAngles;          // degrees, never wrapped
    std::vector<float> organelleAngleTargets;    // degrees
    float red = 1.0f;            // colour genes, nominally 0..1, never clamped
    float green = 1.0f;
    float blue = 1.0f;
    float shape = 1.0f;          // stretch along the local y axis, never clamped
    float partnerIndex = -1.0f;  // position in the population's list, -1 = none
    int32_t childrenBred = 0;
    float breedingClock = 0.0f;  // seconds since the last breeding; runs once childrenBred != 0
    float previousScale = 0.0f;  // scale before the latest growth step
    float scale = 0.0f;          // size factor, 0 at birth, about 1 when grown
    bool growing = true;
    bool dying = false;
    bool matchesTargetA = false;  // yellow glow
    bool matchesTargetB = false;  // red glow
    // Order of making, from 1, never given twice in a process. Beside the rules: the
    // simulation never reads it; feedback follows a cell by it, since an address can
    // be reused by a later cell.
    uint64_t serial;

    Cell();  // two draws: the first wander point

    void chooseWanderTarget();
    void addOrganelles(int32_t n);
    int32_t organelleCount() const { return static_cast<int32_t>(organelleOffsets.size()); }

    // A partner must be nearer than this, world units squared.
    static constexpr float partnerReachSquared = 50.0f;

    // One frame of life (dt in seconds): growth, shrinking, breeding clock,
    // organelles, steering, turning and the partner search, in that order.
    // Reads the population, writes only this cell.
    void update(float dt, const Population& population);
    // The same frame without the partner search, for a caller that searches its own way.
    void advance(float dt);
    // Drift of every organelle toward its target, then the spin of every one.
    void moveOrganelles(float dt);
    // partnerIndex := list position of the nearest other cell closer than
    // sqrt(50), the later one among equally near cells, else -1. A population
    // of fewer than two cells leaves partnerIndex as it was.
    void findPartner(const Population& population);

    bool readyToMate() const;
    // The child, or null when the mating is refused (the called cell then starts dying).
    std::unique_ptr<Cell> mateWith(Cell& partner);
};
