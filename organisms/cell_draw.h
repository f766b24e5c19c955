// What the drawing of a cell covers, for drawing code that leaves out hidden cells.
#pragma once

#include "organisms/cell.h"
#include "scenery/view_region.h"

// A world rectangle holding every quad Cell::draw draws, whatever the cell's heading.
WorldRect cellDrawnBounds(const Cell& cell);
