// Pointer: where the mouse is in world units and which buttons the game has seen go
// down, as the frame consumes the input. Plain arithmetic: a window pixel becomes a
// world point through the camera's letterbox and perspective.
#pragma once

#include "game/input.h"

class Camera;

class Pointer {
public:
    float worldX = 0.0f;  // world units, after the latest motion or left press in play
    float worldY = 0.0f;
    bool down[Input::buttonCount] = {false, false, false};  // as of the event consumed last

    // Maps a window pixel (origin top left) to world units at z = 0 into worldX, worldY;
    // a pixel beside the letterboxed picture maps to the picture's nearest edge.
    void toWorld(const Camera& camera, double windowX, double windowY);
    bool leftDown() const { return down[Input::leftButton]; }
};
