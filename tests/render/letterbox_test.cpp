// The letterbox: where the 1024x768 picture lies in windows of other sizes, and how a
// pointer position in the window maps back onto the picture.
#include <gtest/gtest.h>

#include "render/letterbox.h"

namespace {

struct FitCase {
    int windowWidth, windowHeight;
    int left, bottom, width, height, top;
};

TEST(Letterbox, FitsThePictureCentredWithBarsOnTwoSides) {
    const FitCase cases[] = {
        {1024, 768, 0, 0, 1024, 768, 0},       // the game's own size: the whole window
        {1280, 1024, 0, 32, 1280, 960, 32},    // a 5:4 screen: bars above and below
        {800, 600, 0, 0, 800, 600, 0},         // a smaller 4:3 screen: scaled down, no bars
        {1920, 1080, 240, 0, 1440, 1080, 0},   // wide screen: bars left and right
        {1366, 768, 171, 0, 1024, 768, 0},     // same height, odd spare width
        {101, 1000, 0, 462, 101, 76, 462},     // very narrow and tall; 75.75 rounds to 76
        {3000, 5, 1496, 0, 7, 5, 0},           // very wide and flat; 6.67 rounds to 7
        {1025, 768, 0, 0, 1024, 768, 0},       // one spare column: the picture keeps its size
        {0, 0, 0, 0, 1, 1, 0},                 // a minimised window reported as empty
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        const Letterbox box(c.windowWidth, c.windowHeight);
        EXPECT_EQ(box.left(), c.left);
        EXPECT_EQ(box.bottom(), c.bottom);
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.height(), c.height);
        EXPECT_EQ(box.top(), c.top);
        // Never past the window, never more than one pixel off 4:3.
        EXPECT_LE(box.left() + box.width(), box.windowWidth());
        EXPECT_LE(box.bottom() + box.height(), box.windowHeight());
        EXPECT_NEAR(box.width() * 3.0, box.height() * 4.0, 4.0);
    }
}

TEST(Letterbox, TheDefaultIsTheGamesOwnWindow) {
    const Letterbox box;
    EXPECT_EQ(box.windowWidth(), 1024);
    EXPECT_EQ(box.windowHeight(), 768);
    EXPECT_TRUE(box.fillsWindow());
    EXPECT_FALSE(Letterbox(1280, 1024).fillsWindow());
    EXPECT_TRUE(Letterbox(800, 600).fillsWindow());
    EXPECT_DOUBLE_EQ(Letterbox(800, 600).scaleX(), 0.78125);
    EXPECT_DOUBLE_EQ(Letterbox(1280, 1024).scaleY(), 1.25);
}

struct PointCase {
    int windowWidth, windowHeight;
    double x, y;                  // window pixels, origin top-left
    double pictureX, pictureY;    // the picture pixel drawn there
};

TEST(Letterbox, MapsWindowPixelsBackOntoThePicture) {
    const PointCase cases[] = {
        // At the game's size every position passes unchanged, fractions included.
        {1024, 768, 0, 0, 0, 0},
        {1024, 768, 1024, 768, 1024, 768},
        {1024, 768, 333.25, 17.5, 333.25, 17.5},
        {1024, 768, -40, 900, -40, 900},
        // 1280x1024: scale 1.25, 32 rows of bar at the top.
        {1280, 1024, 0, 32, 0, 0},
        {1280, 1024, 1280, 992, 1024, 768},
        {1280, 1024, 640, 512, 512, 384},
        {1280, 1024, 100, 10, 80, -17.6},        // over the top bar: above the picture
        {1280, 1024, 1279, 1020, 1023.2, 790.4}, // over the bottom bar: below it
        // 800x600: scale 0.78125, no bars.
        {800, 600, 400, 300, 512, 384},
        {800, 600, 800, 600, 1024, 768},
        // 1920x1080: scale 1.40625, 240 columns of bar on each side.
        {1920, 1080, 240, 0, 0, 0},
        {1920, 1080, 960, 540, 512, 384},
        {1920, 1080, 1680, 1080, 1024, 768},
        {1920, 1080, 10, 540, -163.555556, 384},  // over the left bar
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight << " at (" << c.x << ", " << c.y
                                        << ")");
        double px = -1;
        double py = -1;
        Letterbox(c.windowWidth, c.windowHeight).toPicture(c.x, c.y, px, py);
        EXPECT_NEAR(px, c.pictureX, 1e-5);
        EXPECT_NEAR(py, c.pictureY, 1e-5);
    }

    // At the game's own size the mapping is exact, not merely close.
    double px = 0;
    double py = 0;
    Letterbox().toPicture(511.3, 383.7, px, py);
    EXPECT_EQ(px, 511.3);
    EXPECT_EQ(py, 383.7);
}

}  // namespace
