// WaterLayer: a water picture over the field with drifting bubbles and fast streaks.
// Motion only; its drawing is in render/water_layer_draw.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/point2.h"

class WaterLayer {
public:
    float spawnX;          // world x where bubbles and streaks enter
    float leftBound;       // a bubble at or left of this respawns; a streak at or left of this - 15 goes
    float yTop;            // new bubbles and streaks: y in [yBottom, yTop)
    float yBottom;
    float speed;           // bubble x velocity, world units per second; streaks move 5 times as fast
    float bubbleSize;      // edge of a drawn bubble, world units
    float streakTimer;     // seconds since the last streak
    float streakInterval;  // seconds between streaks; none are spawned when <= 0
    std::vector<Point2> bubbles;  // fixed count after construction
    std::vector<Point2> streaks;  // live streaks, oldest first
    bool isFront;          // draws the front water picture when true

    WaterLayer(float spawnX, float leftBound, float yTop, float yBottom, float speed,
               float bubbleSize, int32_t bubbleCount, float streakInterval, bool isFront);

    void respawnBubble(int32_t i);
    void update(float dt);
};
