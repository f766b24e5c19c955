// The drawing state every blended sprite shares. Each drawing step enables what it
// needs and, on leaving, disables it again and sets the colour back to opaque white,
// which the next step relies on.
#pragma once

#include <cstdint>

// Texturing, blending with source alpha over one minus source alpha, and the alpha
// test passing alpha above 0; leaves the modelview matrix selected.
void beginBlendedSprites();
// Disables texturing, the alpha test and blending; colour (1, 1, 1, 1).
void endBlendedSprites();
// Saves both matrices and loads identities, so that (-1, -1)..(1, 1) spans the viewport;
// leaves the modelview selected.
void beginViewportSpace();
// Brings both matrices back; leaves the modelview selected.
void endViewportSpace();
// Untextured, blended and two-sided shapes over everything (no depth test), with smooth
// lines; saves the enable, colour, line and blending state, which endFlatShapes brings back.
void beginFlatShapes();
// Restores what beginFlatShapes saved; colour (1, 1, 1, 1).
void endFlatShapes();
// Draws a sprite's display list (a textured unit quad centred at the origin).
void callSprite(int32_t list);
