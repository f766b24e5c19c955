// Small vector and angle helpers shared by the simulation and the camera.
#include "sim/vector_math.h"

#include <cmath>

double distanceSquared(double ax, double ay, double bx, double by) {
    const double dx = ax - bx;
    const double dy = ay - by;
    return dx * dx + dy * dy;
}

void normalize3(float& x, float& y, float& z) {
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                    static_cast<double>(z) * z);
    // A zero vector has no direction; leaving it zero makes a step along it a
    // step of nothing instead of a NaN that would spread into positions.
    if (length == 0.0) return;
    const double k = 1.0 / length;
    x = static_cast<float>(x * k);
    y = static_cast<float>(y * k);
    z = static_cast<float>(z * k);
}

double radiansToDegrees(float a) {
    return a * 57.29577951308232;
}

double degreesToRadians(float a) {
    return a * 0.017453292519943295;
}
