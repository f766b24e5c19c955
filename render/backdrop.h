// Backdrop: the world rectangle and the three pictures stretched over it,
// the play-field background and the title and instructions screens.
#pragma once

#include <cstdint>

#include "render/affine2.h"

class GlyphText;
class SpriteBatch;

class Backdrop {
public:
    double left = 0.0;    // world units
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    int32_t backgroundList = -1;    // display lists, -1 = not built
    int32_t titleList = -1;
    int32_t instructionsList = -1;
    int32_t backgroundTexture = -1;  // the background list's texture, for the batched drawing
    int32_t titleTexture = -1;
    int32_t instructionsTexture = -1;
    int scale = 1;  // the set the pictures are read from (PictureScale), for the next load
    // The screen's picture could not be loaded: a plain screen drawn by the game stands
    // in, so the player still sees where they are and that a click goes on.
    bool titleFailed = false;
    bool instructionsFailed = false;

    void loadScreens();  // needs a GL context
    // Builds the title's list alone, ahead of the others, so that the title can show
    // while the rest loads; loadScreens then leaves it as it is.
    void loadTitle();
    // Deletes the lists loaded and their textures, so that the next loads read the
    // pictures again (at a new scale). Needs the GL context they were made in.
    void unload();
    void setBounds(double top, double right, double bottom, double left);
    // Where a screen's unit quad lies: whole units, centred on the rectangle, upright
    // whatever the order of the edges.
    Affine2 placement() const;
    // Draws a sprite list over the rectangle, under the current state.
    void drawSprite(int32_t list) const;
    // The screens, opaque; a picture that failed gives way to the plain screen.
    void drawTitle(const GlyphText& glyphs, SpriteBatch& batch) const;
    void drawInstructions(const GlyphText& glyphs, SpriteBatch& batch) const;
};
