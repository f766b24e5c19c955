// NotebookScreen: whether the lab notebook lies open over the play field, and what its
// keys ask for. L opens it in play and closes it; while it is open, S asks for the page
// to be kept and any press closes it. Open, it pauses play: the game runs no play frame.
#pragma once

#include "game/game_state.h"
#include "game/input.h"

class NotebookScreen {
public:
    bool open = false;
    bool saveDue = false;  // S was pressed: the next page drawn is kept, then this clears

    // The notebook's share of an event, on the screen the game shows: true when the event
    // was the notebook's and goes no further (L in play, S and presses while open).
    // Releases and motion are never the notebook's, so a drag the player lets go of
    // while the page is open ends as it would in play.
    bool handle(const Input::Event& event, GameState screen);
};
