// Distances, normalisation and angle conversions.
#include "sim/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>

// Pins squared distance, in-place scaling of a 3-vector to length 1, and degree-radian conversion
// against values worked by hand.
TEST(VectorMath, DistanceSquaredIsSymmetricAndZeroForEqualPoints) {
    EXPECT_EQ(distanceSquared(1, 2, 4, 6), 25.0);
    EXPECT_EQ(distanceSquared(4, 6, 1, 2), 25.0);
    EXPECT_EQ(distanceSquared(-3.5, 7, -3.5, 7), 0.0);
    EXPECT_EQ(distanceSquared(0, 0, 5, 5), 50.0);
}

TEST(VectorMath, NormaliseScalesToUnitLength) {
    struct Case {
        float x, y, z;
        float ex, ey, ez;
    };
    // The vector {-5, 0, 12} has length 13. In the last row the squares are about 1e-60, which
    // underflows to zero in a 32-bit float, so the length must not be computed from 32-bit
    // squares.
    const Case cases[] = {
        {3, 4, 0, 0.6f, 0.8f, 0},
        {0, 0, 2, 0, 0, 1},
        {1, 0, 0, 1, 0, 0},
        {0, -1, 0, 0, -1, 0},
        {-5, 0, 12, -5.0f / 13, 0, 12.0f / 13},
        {1e-30f, -1e-30f, 0, 0.70710677f, -0.70710677f, 0},
    };
    for (const Case& c : cases) {
        float x = c.x, y = c.y, z = c.z;
        normalize3(x, y, z);
        EXPECT_FLOAT_EQ(x, c.ex) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_FLOAT_EQ(y, c.ey) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_FLOAT_EQ(z, c.ez) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST(VectorMath, NormalisingTheZeroVectorLeavesItZero) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // Dividing by the zero length would give NaN, which equals nothing and would fail the checks
    // below.
    normalize3(x, y, z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
}

TEST(VectorMath, AngleConversionsAreInverse) {
    const float pi = 3.14159265358979f;
    EXPECT_NEAR(radiansToDegrees(pi), 180.0, 1e-4);
    // The tolerance is tighter than a float can hold near pi, so the result must be a double.
    EXPECT_NEAR(degreesToRadians(180.0f), M_PI, 1e-12);
    EXPECT_NEAR(radiansToDegrees(-pi / 2), -90.0, 1e-4);
    EXPECT_EQ(radiansToDegrees(0.0f), 0.0);
}
