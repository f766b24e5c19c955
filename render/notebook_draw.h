// Notebook drawing: the lab notebook's page over the play field, read from the breeding
// record, in the renderer's shape batch, sprite batch, glyphs and cell pictures.
#pragma once

#include "render/notebook_layout.h"

class BreedingRecord;
class Renderer;

// The page over whatever is drawn, in world units under the camera (the field spans
// x -50..50, y 0..75), at play time playSeconds: both family trees, the closeness plot
// and the figures, where NotebookLayout puts them. Needs the glyphs and the sprites
// loaded; leaves the GL state as it found it and the colour opaque white.
void drawNotebook(Renderer& renderer, const BreedingRecord& record, double playSeconds,
                  const char* keysLine = NotebookLayout::keysText);  // "" for none
