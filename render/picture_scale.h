// PictureScale: which of the two sets of pictures the game draws with. Every picture,
// the glyphs and the view mask exist as painted for the 1024x768 picture (images/) and
// at twice as many texels each way (images/2x/), made from the same sources. The finer
// set is drawn once a picture pixel covers sharpFrom screen pixels or more, in area (a
// window from about 1254x941: a full-screen 1920x1080 window, where it covers 1.98, 4K, a
// browser canvas at a device pixel ratio of 2), when the GL takes textures of its size.
// Pure arithmetic and file names, no GL.
#pragma once

#include <string>

#include "render/letterbox.h"

class PictureScale {
public:
    static constexpr double sharpFrom = 1.5;     // screen pixels (in area) a picture pixel covers
    static constexpr int sharpTextureSide = 2048;  // texels a side of the 2x set's largest texture

    // 1 or 2: the set for the picture's place in the window, under the GL's largest texture side.
    static int choose(const Letterbox& letterbox, int maxTextureSide);
    // The file to read for a picture of the 1x set ("images/x.png", "./images/x.png") at
    // this scale: at 2, "images/2x/x.png" when that file is there, the 1x file otherwise
    // (the soft water pictures have no finer copy); at 1, the 1x file, or the 2x one when
    // only that is there (a web page downloads one set, and its canvas may change size since).
    static std::string file(const char* file, int scale);
    // The scale of the set a file returned by file() belongs to.
    static int scaleOf(const std::string& file);
};
