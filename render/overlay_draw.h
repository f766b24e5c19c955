// Overlay drawing: what the controls leave over the play field: the pause (a dimmed
// lens with "Paused" and the keys that play on), the muted speaker in a corner, a
// message about the stream, and the list of keys. World units, over everything else.
#pragma once

#include "render/overlay.h"

class Renderer;

void drawOverlay(Renderer& renderer, const Overlay& overlay);
