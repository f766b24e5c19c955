// The play field as the game shows it, for drawing tests and the frame benchmark: a game
// with the GL state, pictures, view mask and specimens, and a population of any size
// spread over the field, drawn by the game's own frame with the simulation held.
#pragma once

#include <cstdint>

#include "game/game.h"

class PlayScene {
public:
    // A game on a clock of its own, 16 ms a frame: the clock never caps, so no frame
    // clears more than the game's would.
    PlayScene();

    // With the window current: everything the play frame draws with, and play begun.
    // Plays no music. False when a shipped picture or the mask is missing.
    bool prepare();

    // Replaces the population with `count` grown cells spread over the field (some
    // across the lens's edge, some hidden outside it), the first one selected, and moves
    // the water layers into view. Same seed, same scene.
    void populate(int count, unsigned seed);

    // One play frame through Game::frame, without the simulation step; ends with the swap,
    // and keeps the notebook's page when the frame asked for it.
    void drawFrame();
    // The same picture by the plain drawing; ends with the swap.
    void drawPlainly();

    World& world() { return *game.core.world; }
    Renderer& renderer() { return game.renderer; }

private:
    uint32_t now = 0;  // ms on the scene's own clock; made before the game, which reads it first

public:
    Game game;

private:
    unsigned placement = 1;  // a small generator of its own, so placing cells draws nothing from the game's
    float uniform(float from, float to);
};
