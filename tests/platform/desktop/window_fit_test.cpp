// The window the game asks for on screens of many sizes: 1024x768 where it fits with
// its frame, whole multiples where they fit, the largest 4:3 below, always on screen.
#include <gtest/gtest.h>

#include "platform/desktop/window_fit.h"

namespace {

constexpr FrameExtents noFrame{};
// This frame adds 2 across and 28 down, so a 1024x768 window needs 1026x796 of work area.
constexpr FrameExtents titledFrame{1, 1, 23, 5};  // borders and a title bar

// The work area and frame go in, and the last four numbers are what must come out. Width and
// height are of the window without its frame, while x and y are the corner of the frame around it.
struct ScreenCase {
    const char* what;
    int workX, workY, workWidth, workHeight;
    FrameExtents frame;
    int width, height, x, y;
};

TEST(WindowFit, ChoosesTheLargestFittingSizeAndKeepsTheFrameOnScreen) {
    // On 1366x768 the frame leaves 740 rows. 740 / 3 is 246 whole steps, so the height is 738 and
    // the width 246 * 4 = 984. The corner wants to be at 100, 100 but is pulled back to what room
    // is left, here y = 768 - 738 - 28 = 2, and never lies before the work area's own edge, as
    // with the panel 150 wide. On 3840x2160 the 2132 free rows hold 768 twice, so the size
    // doubles.
    const ScreenCase cases[] = {
        {"1920x1080: as before", 0, 0, 1920, 1080, titledFrame, 1024, 768, 100, 100},
        {"1280x1024 without a window manager", 0, 0, 1280, 1024, noFrame, 1024, 768, 100, 100},
        {"exactly 1024x768 plus the frame", 0, 0, 1026, 796, titledFrame, 1024, 768, 0, 0},
        {"one row short of 1024x768 plus the frame", 0, 0, 1026, 795, titledFrame, 1020, 765, 4, 2},
        {"1366x768 laptop: the height decides", 0, 0, 1366, 768, titledFrame, 984, 738, 100, 2},
        {"800x600: the height decides", 0, 0, 800, 600, titledFrame, 760, 570, 38, 2},
        {"1024x1024 square: the width decides", 0, 0, 1024, 1024, titledFrame, 1020, 765, 2, 100},
        {"800x600 with a panel of 30 at the top", 0, 30, 800, 570, titledFrame, 720, 540, 78, 32},
        {"a panel on the left wider than 100", 150, 0, 1770, 1080, titledFrame, 1024, 768, 150, 100},
        {"3840x2160: twice the size", 0, 0, 3840, 2160, titledFrame, 2048, 1536, 100, 100},
        {"2560x1440: twice does not fit", 0, 0, 2560, 1440, titledFrame, 1024, 768, 100, 100},
        {"exactly twice plus the frame", 0, 0, 2050, 1564, titledFrame, 2048, 1536, 0, 0},
        {"7680x4320: the height allows five times", 0, 0, 7680, 4320, noFrame, 5120, 3840, 100, 100},
        {"a second monitor to the right", 1920, 0, 1920, 1080, titledFrame, 1024, 768, 1920, 100},
        {"a tiny screen still gets 4:3", 0, 0, 30, 40, titledFrame, 16, 12, 12, 0},
        {"room for 4x3 only", 0, 0, 6, 31, titledFrame, 4, 3, 0, 0},
        {"no room at all: the default", 0, 0, 5, 30, titledFrame, 1024, 768, 100, 100},
        {"an empty work area: the default", 0, 0, 0, 0, noFrame, 1024, 768, 100, 100},
        {"a negative work area: the default", 0, 0, -1920, 1080, noFrame, 1024, 768, 100, 100},
        {"a negative frame extent: the default", 0, 0, 800, 600, FrameExtents{-5, 1, 23, 5}, 1024, 768, 100, 100},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowFit fit(c.workX, c.workY, c.workWidth, c.workHeight, c.frame);
        EXPECT_EQ(fit.width(), c.width);
        EXPECT_EQ(fit.height(), c.height);
        EXPECT_EQ(fit.x(), c.x);
        EXPECT_EQ(fit.y(), c.y);
        // Multiplying across keeps the test in whole numbers, where a division could round a wrong
        // shape into a right one.
        EXPECT_EQ(fit.width() * 3, fit.height() * 4) << "exactly 4:3";
        // The default size is also given where it cannot fit, as for a 5x30 work area, and there
        // the window cannot lie inside. This condition leaves those cases out.
        if (c.workWidth >= c.frame.left + c.frame.right + fit.width()) {
            // Wherever the work area has room, the framed window lies inside it.
            EXPECT_GE(fit.x(), c.workX);
            EXPECT_GE(fit.y(), c.workY);
            EXPECT_LE(fit.x() + c.frame.left + fit.width() + c.frame.right, c.workX + c.workWidth);
            EXPECT_LE(fit.y() + c.frame.top + fit.height() + c.frame.bottom, c.workY + c.workHeight);
        }
    }
}

TEST(WindowFit, ALimitShrinksTheWindowAndKeepsItsCornerInside) {
    struct LimitCase {
        const char* what;
        int workWidth, workHeight;  // the work area at (0, 0), no frame
        int maxWidth, maxHeight;
        int width, height, x, y;
    };
    // A screen of 7680x4320 alone gives five times the size, 5120x3840. A limit of 2048 brings
    // that down to 2048x1536, and x goes from 100 to 0 because 100 + 2048 would pass the limit,
    // while y stays since 100 + 1536 does not. A limit too small for even 4x3 changes nothing.
    const LimitCase cases[] = {
        {"within the limit: as it was", 3840, 2160, 16384, 16384, 2048, 1536, 100, 100},
        {"a viewport of 16384 on a 32767 square screen", 32767, 32767, 16384, 16384, 16384, 12288, 0, 100},
        {"a viewport of 2048: twice the size still fits", 7680, 4320, 2048, 2048, 2048, 1536, 0, 100},
        {"a viewport of 1000: the largest 4:3 below", 3840, 2160, 1000, 1000, 1000, 750, 0, 100},
        {"the default (no room for 4x3), limited to an 800x600 screen", 3, 2, 800, 600, 800, 600, 0, 0},
        {"a limit under 4x3: left as it was", 1920, 1080, 3, 2, 1024, 768, 100, 100},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowFit fit = WindowFit(0, 0, c.workWidth, c.workHeight, noFrame).limitedTo(c.maxWidth, c.maxHeight);
        EXPECT_EQ(fit.width(), c.width);
        EXPECT_EQ(fit.height(), c.height);
        EXPECT_EQ(fit.x(), c.x);
        EXPECT_EQ(fit.y(), c.y);
        EXPECT_EQ(fit.width() * 3, fit.height() * 4) << "exactly 4:3";
        // The limit of 3x2 is the one that is not applied, so the window is not expected to lie
        // within it.
        if (c.maxWidth >= 4 && c.maxHeight >= 3) {
            EXPECT_LE(fit.x() + fit.width(), c.maxWidth);
            EXPECT_LE(fit.y() + fit.height(), c.maxHeight);
        }
    }
}

// These are the same numbers the tables above expect when the work area is empty, negative or too
// small, so an unknown screen and an unusable one are treated alike.
TEST(WindowFit, KnowingNothingAsksForThePictureSizeAtTheUsualPlace) {
    const WindowFit fit;
    EXPECT_EQ(fit.width(), 1024);
    EXPECT_EQ(fit.height(), 768);
    EXPECT_EQ(fit.x(), 100);
    EXPECT_EQ(fit.y(), 100);
}

}  // namespace
