// WorkArea: what a window manager publishes is trusted only within the screen.
#include "platform/desktop/work_area.h"

#include <gtest/gtest.h>

namespace {

// Far edges are cut at the screen while the origin stays: x 200 with width 5000 leaves 1280 - 200
// = 1080. Size is judged after that cut, so the sliver at 1270 asks for 100000 columns, keeps 10
// and falls back to the whole screen. A height of 256, exactly a quarter of 1024, is still
// accepted; 255 is not.
TEST(WorkArea, IsClippedToTheScreenAndNonsenseGivesTheWholeScreen) {
    struct Case {
        const char* what;
        // Wider than int, because a 32-bit CARDINAL reaches 4294967295; signed, so the table can
        // also hold -10.
        long long x, y, width, height;  // as _NET_WORKAREA holds them
        int expectX, expectY, expectWidth, expectHeight;
        // Tells the fallback from an accepted area with the same numbers: "exactly the screen"
        // expects false here.
        bool wholeScreen;
    };
    // A 1280x1024 screen throughout.
    const Case cases[] = {
        {"a panel of 30 at the top", 0, 30, 1280, 994, 0, 30, 1280, 994, false},
        {"a dock of 64 on the left", 64, 0, 1216, 1024, 64, 0, 1216, 1024, false},
        {"exactly the screen", 0, 0, 1280, 1024, 0, 0, 1280, 1024, false},
        {"100000x100000", 0, 0, 100000, 100000, 0, 0, 1280, 1024, false},
        {"40000x30000", 0, 0, 40000, 30000, 0, 0, 1280, 1024, false},
        {"past the right and bottom edges", 200, 100, 5000, 5000, 200, 100, 1080, 924, false},
        {"the largest CARDINALs", 0, 0, 4294967295LL, 4294967295LL, 0, 0, 1280, 1024, false},
        {"at 4,000,000,000 across", 4000000000LL, 0, 1280, 1024, 0, 0, 1280, 1024, true},
        {"at 4,000,000,000 down", 0, 4000000000LL, 1280, 1024, 0, 0, 1280, 1024, true},
        {"just off the right edge", 1280, 0, 100, 1024, 0, 0, 1280, 1024, true},
        {"a sliver at the right edge", 1270, 0, 100000, 1024, 0, 0, 1280, 1024, true},
        {"under a quarter of the height", 0, 0, 1280, 255, 0, 0, 1280, 1024, true},
        {"a quarter of the height", 0, 0, 1280, 256, 0, 0, 1280, 256, false},
        {"no width", 0, 0, 0, 1024, 0, 0, 1280, 1024, true},
        {"negative", -10, 0, 1280, 1024, 0, 0, 1280, 1024, true},
    };
    for (const Case& c : cases) {
        // The expectations below don't stop the loop, so each failure needs its row's name.
        SCOPED_TRACE(c.what);
        const WorkArea area(c.x, c.y, c.width, c.height, 1280, 1024);
        EXPECT_EQ(area.x(), c.expectX);
        EXPECT_EQ(area.y(), c.expectY);
        EXPECT_EQ(area.width(), c.expectWidth);
        EXPECT_EQ(area.height(), c.expectHeight);
        EXPECT_EQ(area.wholeScreen(), c.wholeScreen);
    }
}

}  // namespace
