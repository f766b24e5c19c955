// Population drawing: every cell that may show in the region's current part, in list
// order, the selected one last with the spinning, pulsing selector over it; with calm
// motion, the selector held still at its smallest size, upright.
#pragma once

class Population;
class SpriteBatch;
class ViewRegion;
struct BatchedSprites;

void drawPopulationInto(SpriteBatch& batch, const BatchedSprites& sprites, const ViewRegion& region,
                        const Population& population, bool calmMotion = false);
