// Pointer: where the mouse is in world units and which buttons the game has seen go
// down, as the frame consumes the input. Plain arithmetic: a window pixel becomes a
// world point through the camera's letterbox and perspective.
#pragma once

#include <vector>

#include "game/game_state.h"
#include "game/input.h"
#include "game/player_operation.h"

class Camera;
class Population;

class Pointer {
public:
    float worldX = 0.0f;  // world units, after the latest motion or left press in play
    float worldY = 0.0f;
    // The buttons whose press reached the pointer and whose release has not: a press the
    // controls or the notebook took (playing on, closing the page) holds nothing. Input's
    // own record is of every button the player holds, for the platform's filtering.
    bool down[Input::buttonCount] = {false, false, false};
    int pixelX = 0;  // window pixels, the latest point mapped to worldX, worldY
    int pixelY = 0;
    // The operations that changed the population since the core last took them, in
    // order: a pick that kept the selection, a drag with nothing selected and a release
    // with no drag change nothing, and are left out.
    std::vector<PlayerOperation> applied;

    // Maps a window pixel (origin top left) to world units at z = 0 into worldX, worldY;
    // a pixel beside the letterboxed picture maps to the picture's nearest edge.
    void toWorld(const Camera& camera, double windowX, double windowY);
    bool leftDown() const { return down[Input::leftButton]; }

    // What a press, a release or a motion does on the screen it finds: every screen
    // records the buttons and follows the pointer; in play a hover picks the cell under
    // the pointer, a left press takes that cell and the drag holds it until a button is
    // released. Keys are not the pointer's, nor is the move from one screen to the next
    // (GameCore's). Without a population (before the set-up) play ignores the pointer.
    void handle(const Input::Event& event, GameState screen, Population* population, const Camera& camera);
    // Once a play frame, with the left button down: the drag applied again at the
    // pointer's last position, so a cell held still stays where the pointer put it.
    void holdDrag(GameState screen, Population& population);

private:
    void pick(Population& population);
    void drag(Population& population);
    void release(Population& population);
};
