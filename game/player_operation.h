// PlayerOperation: one thing the player did to the world, as the core applied it to the
// population: what a replay keeps of the pointer, and all it needs of it.
#pragma once

#include <cstdint>

struct PlayerOperation {
    enum class Kind : uint8_t {
        Select,   // the pick's outcome: cell becomes the selection (-1: none)
        Drag,     // the selected cell dragged to the pointer at (worldX, worldY)
        Release,  // the drag let go
    };
    Kind kind = Kind::Select;
    int32_t cell = -1;    // Select: the index in the population's cells, or -1 for none
    float worldX = 0.0f;  // Drag: the pointer in world units
    float worldY = 0.0f;
    int pixelX = 0;       // Drag: the window pixel the pointer was mapped from (origin top left)
    int pixelY = 0;
};
