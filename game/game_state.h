// The three screens of the game.
#pragma once

enum class GameState : int {
    Title = 0,
    Instructions = 1,
    Playing = 2,
};
