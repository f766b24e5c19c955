// The drawing state every blended sprite shares. Each drawing step enables what it
// needs and, on leaving, disables it again and sets the colour back to opaque white,
// which the next step relies on.
#pragma once

#include <cstdint>

#include "render/sprite_list.h"

class ShapeBatch;

// After blended sprites (texturing, blending with source alpha over one minus source
// alpha, the alpha test passing alpha above 0): disables texturing, the alpha test and
// blending; colour (1, 1, 1, 1).
void endBlendedSprites();
// Untextured, blended (source alpha), two-sided shapes with smooth lines, whatever
// the caller had on: saves what it turns on or off and the line width. When the shape batch
// drawing the shapes from here on are gathered (ShapeBatch): whoever changes the
// modelview before endBlendedShapes flushes them first.
void beginBlendedShapes(ShapeBatch& shapes);
// Draws what was gathered and brings back what beginBlendedShapes saved; colour (1, 1, 1, 1).
void endBlendedShapes(ShapeBatch& shapes);
// Between those two: a filled rectangle in the current colour, and a rectangle's outline
// t thick drawn inside its edge (world units, or whatever the matrices make them).
void fillShapeRect(ShapeBatch& shapes, float x0, float y0, float x1, float y1);
void outlineShapeRect(ShapeBatch& shapes, float x0, float y0, float x1, float y1, float t);
// Saves both matrices and loads identities, so that (-1, -1)..(1, 1) spans the viewport;
// leaves the modelview selected.
void beginViewportSpace();
// Brings both matrices back; leaves the modelview selected.
void endViewportSpace();
// Draws the viewport, (-1, -1)..(1, 1), as two triangles from a client array with the
// bound texture's coordinates running 0..s across and 0..t up; leaves the arrays off.
void drawViewportQuad(float s, float t);
// Generates the texture when name is 0, binds it and sets one filter and one wrap mode
// for both directions.
void bindTextureWith(unsigned& name, int filter, int wrap);
// OpenGL 1.2's edge clamp, which an OpenGL 1.1 header may not name.
constexpr int clampToEdge = 0x812F;
