// TargetMarks drawing: each glowing cell's symbol, in its target's colour with a dark
// edge, and the symbols themselves, which the glass case's plaque and the sparkles share.
#pragma once

class Population;
class ShapeBatch;
class ViewRegion;

// One target's symbol, the same shape the glass picture and the plaque show: a ring for
// target 0, a cross for target 1. World units, in the current colour.
void drawTargetSymbol(ShapeBatch& shapes, int target, float x, float y, float radius, float stroke);
// The marks of every glowing cell of the population that may show in the region's part.
void drawTargetMarks(ShapeBatch& shapes, const ViewRegion& region, const Population& population);
