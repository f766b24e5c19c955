// Overlay drawing: what the controls leave over the play field: the pause (a dimmed
// lens with "Paused" and the keys that play on), the muted speaker in a corner, a
// message about the stream, and the list of keys; what the finish banner adds. World units, over everything else.
#pragma once

#include <string>

class Renderer;

struct Overlay {
    bool paused = false;
    bool muted = false;
    bool keysShown = false;
    std::string message;  // a line over the lens ("The stream has run dry"), or none
    std::string hint;     // a smaller line under it ("Press N for a new stream"), or none
    std::string asking;   // a line near the lens's top ("Press N again for a new stream"), or none
    std::string best;     // under the finish banner's time while it shows ("New best!"), or none
};

void drawOverlay(Renderer& renderer, const Overlay& overlay);
