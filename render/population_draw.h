// Population drawing: every cell that may show in the region's current part, in list
// order, the selected one last with the spinning, pulsing selector over it.
#pragma once

class Population;
class SpriteBatch;
class ViewRegion;
struct BatchedSprites;

void drawPopulationInto(SpriteBatch& batch, const BatchedSprites& sprites, const ViewRegion& region,
                        const Population& population);
