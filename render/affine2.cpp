// Affine2: each step multiplies on the right, as the GL's matrix calls do.
#include "render/affine2.h"

#include <cmath>

Affine2& Affine2::translate(float x, float y) {
    e = a * x + c * y + e;
    f = b * x + d * y + f;
    return *this;
}

Affine2& Affine2::rotate(float degrees) {
    // The angle in radians rounded to float, and its sine and cosine in float, as Mesa's
    // own rotation takes them.
    const float radians = static_cast<float>(static_cast<double>(degrees) * M_PI / 180.0);
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    const float a0 = a, b0 = b;
    a = a0 * co + c * s;
    b = b0 * co + d * s;
    c = a0 * -s + c * co;
    d = b0 * -s + d * co;
    return *this;
}

Affine2& Affine2::scale(float x, float y) {
    a *= x;
    b *= x;
    c *= y;
    d *= y;
    return *this;
}
