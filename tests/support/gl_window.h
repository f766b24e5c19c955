// Test support: one real GLUT window per test process, 1024x768 with depth and
// stencil like the game's, and pixel read-back that saves a picture on failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;  // 0..255
};

// Creates the window on the first call; later calls make sure it is current.
// Fails the calling test (fatally) when no display can be opened.
void ensureGlWindow();

// Full viewport, all colour and depth writes on, and depth test, stencil test, culling,
// blending, alpha test and texturing off: a clean start for a drawing test.
void resetDrawingState();

// The modelview matrix and its stack depth, taken before a drawing step.
struct ModelviewSnapshot {
    std::vector<float> matrix;  // column-major, 16 entries
    int depth = 0;

    static ModelviewSnapshot take();
};

// What every drawing step leaves behind: texturing, blending and the alpha test off,
// the colour opaque white, the modelview matrix selected and as it was before.
void expectDrawingStateRestored(const ModelviewSnapshot& before);

// Reads the back buffer, bottom row first, 4 bytes a pixel.
std::vector<uint8_t> readFramebuffer();
Rgba pixelAt(const std::vector<uint8_t>& frame, int x, int y);  // y counted from the bottom
Rgba readPixel(int x, int y);

// True when every channel differs by at most tolerance.
bool near(const Rgba& a, const Rgba& b, int tolerance = 8);
std::string describe(const Rgba& c);

// Writes the back buffer as a PNG under the artifact folder and returns its path.
std::string saveFramebuffer(const std::string& name);
