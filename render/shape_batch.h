// ShapeBatch: the frame's small untextured shapes (symbols, sparkles, plates, frames)
// gathered as coloured triangles and drawn in one call, in the order they were given.
// Every call costs the GL a fixed price, which WebGL's emulation pays many times over.
#pragma once

#include <vector>

#include "render/sprite_batch.h"  // Tint

class ShapeBatch {
public:
    // Whether beginBlendedShapes gathers the shapes that follow (the game's drawing) or
    // has each drawn at once (the plain drawing the tests compare the game's with).
    bool gathers = true;

    // Between beginBlendedShapes and endBlendedShapes, shapes are gathered when `on`;
    // otherwise each is drawn at once.
    void startGathering(bool on);

    // Shapes in the current colour, under the modelview the flush will find: a caller
    // that changes the modelview flushes first. Corners are x, y pairs.
    void quad(const float* xy);                // four corners, convex
    void fan(const float* xy, int corners);    // a fan around the first corner
    void strip(const float* xy, int corners);  // a triangle strip

    // Draws what is gathered from the vertex and colour arrays, which it leaves off (the
    // texture-coordinate array must be off), and leaves the current colour as it was.
    void flush();

    // Draw calls made while gathering since the last reset, for tests and benchmarks.
    int draws = 0;

    // What beginBlendedShapes turns off, brought back by endBlendedShapes by hand: GL's
    // attribute stack is not on every GL.
    struct SavedState {
        unsigned char texture, alphaTest, cullFace, depthTest, blend, lineSmooth;  // GL_TRUE or GL_FALSE
        float lineWidth;                                                           // pixels
    };
    SavedState saved{};

private:
    struct Vertex {
        float x, y, r, g, b, a;
    };
    std::vector<Vertex> vertices;
    bool gathering_ = false;

    void drawAtOnce(unsigned mode, const float* xy, int corners);  // as the plain drawing does
    void triangle(const float* p, const float* q, const float* r, const Tint& colour);
};
