// GlassCase drawing: the glass over the whole field, then the two specimens.
#pragma once

class GlassCase;
class SpriteBatch;
class SpriteSet;

void drawGlassCaseInto(SpriteBatch& batch, const SpriteSet& sprites, const GlassCase& glassCase);
