// The play field as the game shows it, for drawing tests and the frame benchmark:
// the game's GL state, pictures, view mask and specimens, and a population of any
// size spread over the field, drawn by the game's own frame with the simulation held.
#pragma once

// Once per process, with the window current: everything the play frame draws with.
// Leaves no music running. Returns false when a shipped picture or the mask is missing.
bool preparePlayScene();

// Replaces the population with `count` grown cells spread over the field (some
// across the lens's edge, some hidden outside it), the first one selected, and moves
// the water layers into view. Same seed, same scene.
void populatePlayScene(int count, unsigned seed);

// One play frame through Game::frame, without the simulation step; ends with the swap.
void drawPlayFrame();

// Puts back what preparePlayScene changed that later tests in the same process would
// notice: the clock, the screen, the population, the sprites and the learned mask.
void releasePlayScene();
