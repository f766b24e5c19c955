// Drawing a cell among many: what it covers, for drawing code that leaves out hidden
// cells, and its quads alone, for a caller that keeps the blending state across cells.
#pragma once

#include "sim/cell.h"
#include "render/view_region.h"

class SpriteBatch;

// A world rectangle holding every quad Cell::draw draws, whatever the cell's heading.
WorldRect cellDrawnBounds(const Cell& cell);

// Cell::draw's quads without its state changes: the caller has called
// beginBlendedSprites() and calls endBlendedSprites() after the last cell. Every quad
// sets its own colour, so the pixels are Cell::draw's.
void drawCellQuads(const Cell& cell);

// Cell::draw's quads into the batch, placed, tinted and layered the same way.
void drawCellInto(SpriteBatch& batch, const Cell& cell);
