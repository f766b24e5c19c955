// Pointer: a window pixel to world units, through the picture's letterbox first so
// that the pointer hits what the letterbox shows.
#include "game/pointer.h"

#include "render/camera.h"

void Pointer::toWorld(const Camera& camera, double windowX, double windowY) {
    // Into the picture's own pixels first, so the pointer hits what the letterbox shows.
    double x = 0;
    double y = 0;
    camera.letterbox().toPicture(windowX, windowY, x, y);
    const int width = camera.width();
    const int height = camera.height();
    if (x < 0) x = 0;
    if (x > width) x = width;
    if (y < 0) y = 0;
    if (y > height) y = height;
    // Integer halves on purpose: the window's centre pixel is (512, 384).
    const double sx = x - width / 2;
    const double sy = y - height / 2;
    const double tx = sx / (height / 2);
    const double ty = -sy / (height / 2);
    worldX = static_cast<float>(camera.halfHeight() * tx - camera.eyeX());
    worldY = static_cast<float>(camera.halfHeight() * ty - camera.eyeY());
}
