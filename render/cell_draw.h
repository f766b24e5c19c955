// Drawing a cell among many: what it covers, for drawing code that leaves out hidden
// cells, and its quads into a batch: glow, organelles, tinted cytoplasm and membrane.
#pragma once

#include "render/view_region.h"
#include "sim/cell.h"

class SpriteBatch;
struct BatchedSprites;

// How a cell is drawn, in world units before its scale.
namespace CellLook {
constexpr float glowSize = 10.0f;        // the glow's side
constexpr float bodySize = 8.0f;         // cytoplasm and membrane
constexpr float organelleSize = 2.0f;    // an organelle's side
constexpr float organelleSpread = 8.0f;  // the organelle square to cell-local units
constexpr float glowAlpha = 0.7f;        // 0..1
}  // namespace CellLook

// A world rectangle holding every quad of the cell's drawing, whatever its heading.
WorldRect cellDrawnBounds(const Cell& cell);

// The cell's quads into the batch, placed, tinted and layered: the glow when it is
// marked, the organelles, the cytoplasm, the membrane.
void drawCellInto(SpriteBatch& batch, const BatchedSprites& sprites, const Cell& cell);
