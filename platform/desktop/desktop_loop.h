// DesktopLoop: what the GLUT handlers serve between them: the game on its platform,
// and the pacing of the idle handler. main owns it for the whole main loop.
#pragma once

#include <memory>

#include "platform/desktop/frame_pacer.h"
#include "platform/game_host.h"

struct DesktopLoop {
    std::unique_ptr<GameHost> host;  // released by the close handler, once
    FramePacer pacer;
};
