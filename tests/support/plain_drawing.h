// The plain drawing: the play field drawn the simple way, every sprite its own display
// list, every layer whole, each drawing step with its own state, the shapes drawn one by
// one. The game draws the same picture in batches; tests and the frame benchmark compare
// it with this.
#pragma once

class Backdrop;
class Cell;
class GlassCase;
class Population;
class Renderer;
class SpriteSet;
class WaterLayer;
class World;

// The background picture over the backdrop's rectangle, blended.
void drawBackgroundPlainly(const Backdrop& backdrop);
// A cell: its glow, organelles, cytoplasm and membrane, with their own state.
void drawCellPlainly(const SpriteSet& sprites, const Cell& cell);
// Every cell in list order, the selected one last with its selector over it.
void drawPopulationPlainly(const SpriteSet& sprites, const Population& population);
// The glass over the whole field, then both specimens.
void drawGlassCasePlainly(const SpriteSet& sprites, const GlassCase& glassCase);
// The water's picture over the field, then its bubbles and streaks.
void drawWaterPlainly(const SpriteSet& sprites, const WaterLayer& water);

// The whole play field of the world, in the order the game draws it; needs the
// renderer's pictures and mask. Leaves the renderer's shapes gathering as it found them.
void drawPlayPlainly(Renderer& renderer, const World& world);
