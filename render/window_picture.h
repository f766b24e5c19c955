// WindowPicture: a rectangle of the frame just drawn, read back from the GL, and the same
// pixels as a PNG file's bytes: how a page of the notebook is kept. Writing the bytes
// anywhere is the platform's business.
#pragma once

#include <cstdint>
#include <vector>

class Letterbox;

class WindowPicture {
public:
    int width = 0;              // pixels
    int height = 0;             // pixels
    std::vector<uint8_t> rgb;   // rows from the top, three bytes a pixel, width * height * 3

    // The picture's rectangle of the letterbox from the buffer being drawn, before it is
    // shown. Needs a GL context; an empty picture when the GL reports an error.
    static WindowPicture readBack(const Letterbox& letterbox);
    // The pixels as an 8-bit RGB PNG; empty, with one line on stderr, when there are no
    // pixels or libpng fails.
    std::vector<uint8_t> png() const;
};
