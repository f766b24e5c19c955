// Point2: a position in world units, or in a cell's organelle square.
#pragma once

struct Point2 {
    float x = 0.0f;  // world units (organelle square: 0 to 0.5)
    float y = 0.0f;
};
