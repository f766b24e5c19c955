// Overlay drawing: what the controls leave over the play field: the pause (a dimmed
// lens with "Paused" and the keys that play on), the muted speaker in a corner, a
// message about the stream, the daily stream's name, and the list of keys. World units, over everything else.
#pragma once

#include <string>

#include "render/overlay.h"

class Renderer;

void drawOverlay(Renderer& renderer, const Overlay& overlay);
// A line on a plate near the title screen's foot (the daily stream's), under the camera's
// modelview; none when empty.
void drawTitleLine(Renderer& renderer, const std::string& line);
