// DesktopLoop: what the GLUT handlers serve between them: the game, and the pacing of
// the idle handler. main owns it for the whole main loop.
#pragma once

#include <memory>

#include "game/game.h"
#include "platform/desktop/frame_pacer.h"

struct DesktopLoop {
    std::unique_ptr<Game> game;  // released by the close handler, once
    FramePacer pacer;
};
