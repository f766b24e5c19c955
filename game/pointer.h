// Pointer: where the mouse is in world units and which buttons the game has seen go
// down, as the frame consumes the input. Plain arithmetic: a window pixel becomes a
// world point through the camera's letterbox and perspective.
#pragma once

#include <vector>

#include "game/carry.h"
#include "game/game_state.h"
#include "game/input.h"
#include "game/key_selection.h"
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
    Carry carry;                // a cell carried with no button held: by a click, or by Enter and the arrows
    KeySelection keySelection;  // Tab's order through the cells in the lens

    // Maps a window pixel (origin top left) to world units at z = 0 into worldX, worldY;
    // a pixel beside the letterboxed picture maps to the picture's nearest edge.
    void toWorld(const Camera& camera, double windowX, double windowY);
    bool leftDown() const { return down[Input::leftButton]; }

    // What a press, a release or a motion does on the screen it finds: every screen
    // records the buttons and follows the pointer; in play a hover picks the cell under
    // the pointer, a left press takes that cell and the drag holds it until a button is
    // released. A click (Carry's) keeps the drag instead: the cell is carried, the
    // pointer's motion drags it, and the next press puts it down (a left press where it
    // is pressed, the right or middle button where the cell is; wheel steps do nothing).
    // The move from one screen to the next is GameCore's. nowSeconds: the frame clock,
    // which times a click. Without a population (before the set-up) play ignores the pointer.
    void handle(const Input::Event& event, GameState screen, Population* population, const Camera& camera,
                double nowSeconds = 0.0);
    // The keys of play without a pointer, Key and KeyUp events: Tab and Shift+Tab select
    // the next cell in the lens (KeySelection's), Enter picks the selected cell up or puts
    // the carried one down, the arrows move it (Carry's pace, in holdDrag), Escape puts it
    // down. Returns whether the key was one of these and did something.
    bool handleKey(const Input::Event& event, GameState screen, Population* population);
    // Once a play frame of seconds: with the left button down or a cell carried, the drag
    // applied again at the pointer's last position (moved by the arrows held), so a cell
    // held still stays where the pointer put it. A carried cell that is gone ends the carry.
    void holdDrag(GameState screen, Population& population, double seconds = 0.0);
    bool carrying() const { return carry.carrying; }

private:
    void pick(Population& population);
    void drag(Population& population);
    void release(Population& population);
    // The carry put down where the cell is: the drag let go.
    void putDown(Population& population);
    // Ends a carry whose cell is gone (removed, or another stream): its drag let go.
    void checkCarried(Population& population);
};
