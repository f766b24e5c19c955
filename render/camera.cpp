// Camera: the window size chosen at start, the picture fitted into any other size, and
// the mapping of world points to the picture's pixels.
#include "render/camera.h"

#include <cmath>

#include "sim/vector_math.h"

void Camera::setWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

bool Camera::fit(int width, int height) {
    fitInto(width, height);
    width_ = Letterbox::pictureWidth;
    height_ = Letterbox::pictureHeight;
    return !fullScreen && (width != windowWidth_ || height != windowHeight_);
}

double Camera::halfHeight() const {
    const float halfFov = static_cast<float>(fov_ * 0.5);
    return std::fabs(eyeZ_) * std::tan(degreesToRadians(halfFov));
}

void Camera::toPicture(float worldX, float worldY, double& x, double& y) const {
    const double pixelsPerUnit = (height_ / 2) / halfHeight();
    x = width_ / 2 + (worldX + eyeX_) * pixelsPerUnit;
    y = height_ / 2 - (worldY + eyeY_) * pixelsPerUnit;
}
