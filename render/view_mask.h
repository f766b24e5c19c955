// The view mask: which pixels of the picture show the inside of the lens. It lives in
// the stencil buffer, odd values inside the view; the pixels are kept so that it can be
// written again whenever the window's buffers may have been lost.
#pragma once

#include <vector>

#include "render/letterbox.h"

constexpr int viewMaskWidth = Letterbox::pictureWidth;  // pixels, the picture's size
constexpr int viewMaskHeight = Letterbox::pictureHeight;

class StillLayers;
class ViewRegion;

class ViewMask {
public:
    // The still layers are composed afresh whenever the mask is written: the buffers
    // may have been lost with the stencil. None: nothing to tell.
    explicit ViewMask(StillLayers* stillLayers = nullptr) : stillLayers_(stillLayers) {}

    // Reads an 8-bit grey PNG of the picture's size times `scale` (1: 1024x768, 2:
    // 2048x1536) and keeps its pixels, and teaches the region where the view is. A file
    // that cannot be used is named on stderr and the whole picture becomes the view.
    // Returns whether the file was used.
    bool load(const char* file, ViewRegion& region, int scale = 1);
    // Writes the kept pixels into the stencil buffer (1 inside, 0 outside), scaled onto
    // the letterbox's rectangle, by drawing them as an alpha-tested texture. The file's first row lands on the picture's bottom row, so the picture
    // lies upside down on screen. Nothing happens before the first load. Needs a GL
    // context with a stencil buffer; leaves the GL state as it found it.
    void write(const Letterbox& letterbox) const;

    // The reshape and window-status handlers write the mask at once and ask for it again
    // at the start of the next frame: the GL learns a window's new size only when it next
    // draws, and may reallocate the buffers (the stencil with them) after the handler ran.
    void writeAtNextFrame() { dueAtNextFrame_ = true; }
    // At the start of a frame: writes the mask when a handler asked for it since.
    void writeIfDue(const Letterbox& letterbox);
    // Reads back the stencil at one pixel inside the view and writes the mask again when
    // it is gone there: a window manager's last reshape under load can leave the window's
    // buffers reallocated with no reshape after it. The game probes every probeFrames frames.
    void restoreIfLost(const Letterbox& letterbox);
    static constexpr int probeFrames = 30;  // about half a second of play

private:
    StillLayers* stillLayers_;
    std::vector<unsigned char> pixels_;  // width_ x height_ stencil values, first row at the bottom
    int width_ = viewMaskWidth;          // mask pixels: the picture's pixels times its scale
    int height_ = viewMaskHeight;
    bool dueAtNextFrame_ = false;        // a reshape or a shown window since the last frame
    int probeX_ = -1;                    // a picture pixel inside the view, from the bottom; -1: none
    int probeY_ = -1;
    // The pixels as a texture: alpha 255 inside, rows padded to a power of two
    // (1024 for 768 rows, 2048 for 1536).
    int textureHeight() const { return height_ * 4 / 3; }
    mutable unsigned texture_ = 0;
    mutable bool textureCurrent_ = false;
    void upload() const;
};
