// Affine2: a plane transform kept on the CPU, built up as glTranslatef, glRotatef and
// glScalef build the modelview, so that a batch can place its corners itself.
#pragma once

struct Affine2 {
    // x' = a x + c y + e, y' = b x + d y + f: the first two rows of GL's column-major
    // matrix, in the same 32-bit floats and the same order of operations.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, e = 0.0f, f = 0.0f;

    Affine2& translate(float x, float y);
    Affine2& rotate(float degrees);  // about +z, counter-clockwise
    Affine2& scale(float x, float y);

    float x(float u, float v) const { return a * u + c * v + e; }
    float y(float u, float v) const { return b * u + d * v + f; }
    // Below 0 the transform mirrors: the GL culls such a sprite as a back face.
    float determinant() const { return a * d - b * c; }
};
