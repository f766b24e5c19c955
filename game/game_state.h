// The three screens of the game and the process-wide current one.
#pragma once

enum GameState : int {
    Title = 0,
    Instructions = 1,
    Playing = 2,
};

extern GameState gameState;
