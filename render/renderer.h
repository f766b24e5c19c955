// Renderer: everything the drawing keeps between frames, owned in one place: the
// camera, the view mask and the region it leaves open, both batches, the still
// layers' copy, the glyphs, the backdrop and the sprites. It draws the title and
// instructions screens and the play field of a World.
#pragma once

#include <memory>
#include <string>

#include "render/backdrop.h"
#include "render/camera.h"
#include "render/glyph_text.h"
#include "render/overlay.h"
#include "render/shape_batch.h"
#include "render/sprite_batch.h"
#include "render/sprite_set.h"
#include "render/still_layers.h"
#include "render/view_mask.h"
#include "render/view_region.h"

class World;

class Renderer {
public:
    Camera camera;
    ViewRegion region;
    StillLayers stillLayers;
    ViewMask mask{&stillLayers};
    ShapeBatch shapes;
    SpriteBatch batch{shapes};
    GlyphText glyphs;
    Backdrop backdrop;
    std::unique_ptr<SpriteSet> sprites;  // none until loadSprites

    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The GL state every drawing step relies on.
    static void setGlState();
    // The title picture alone, ahead of the rest, and the title on screen at once: the
    // picture the first frame draws, over the whole viewport (the caller shows it).
    void loadTitle();
    void drawTitleEarly();
    // The rest, in steps: the glyphs and screens, the sprites, the view mask (written
    // at the camera's letterbox). Need a GL context.
    void loadScreens();
    void loadSprites();
    bool loadMask(const char* file);  // whether the file was used (the 1x set's name)

    // The set of pictures drawn (PictureScale): 1, or 2 once a picture pixel covers 1.5
    // screen pixels or more. Chosen at each new window size; what was loaded is then
    // loaded again from the other set.
    int pictureScale() const { return pictureScale_; }

    // A new window size: the camera fits the picture, the mask is written at once and
    // again at the next frame's start (the GL may reallocate the buffers after this).
    // True when the window should be asked back to the camera's chosen size.
    bool reshape(int width, int height);
    // The window shown again: the pixels that were hidden may have lost their stencil.
    void windowShown();
    // At the start of every frame: the mask written when due, and looked at every
    // ViewMask::probeFrames frames.
    void beginFrame();

    // Clears the window and draws a screen, under the modelview the reshape left; the
    // title with a line near its foot (drawTitleLine) unless it is empty.
    void drawTitle(const std::string& line = std::string());
    void drawInstructions();
    // The play field: the still layers' copy, then the moving things in as few draws as
    // they allow, each where the mask lets it show, then the glass case, the feedback
    // and what the controls leave over the field. Calm motion stills what the drawing
    // itself animates (the selector, sparkles, pulses) and leaves the streaks out; the
    // world is drawn where it is.
    void drawPlay(const World& world, const Overlay& overlay = Overlay(), bool calmMotion = false);

private:
    int framesSinceMaskProbe = 0;  // frames since the view mask was last looked at
    int pictureScale_ = 1;
    bool screensLoaded = false;     // loadScreens has run
    std::string maskFile;           // the mask loaded, by its 1x name; empty before
    void fitPictures();             // the set for the camera's letterbox, loaded when it changes
};
