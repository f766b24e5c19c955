// The frame pacer's deadlines, driven by a made-up clock (no window needed).
#include <gtest/gtest.h>

#include "platform/desktop/frame_pacer.h"

namespace {

using Clock = FramePacer::Clock;
using Duration = FramePacer::Duration;
using std::chrono::milliseconds;

const Clock::time_point start{std::chrono::seconds(1000)};

TEST(FramePacerTest, PlayFramesComeSixtyTimesASecondAndTheWaitIsTheRest) {
    FramePacer pacer;
    EXPECT_EQ(pacer.waitBeforeFrame(start, false), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(10), false), Duration(6667));
    EXPECT_EQ(pacer.waitBeforeFrame(start + Duration(16667), false), Duration::zero());
    // The rhythm holds: a frame a little late does not push the next one back.
    EXPECT_EQ(pacer.waitBeforeFrame(start + Duration(33400), false), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + Duration(40000), false), Duration(50001 - 40000));
}

TEST(FramePacerTest, TheStaticScreensRedrawFifteenTimesASecond) {
    FramePacer pacer;
    EXPECT_EQ(pacer.waitBeforeFrame(start, true), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(1), true), Duration(65667));
    EXPECT_EQ(pacer.waitBeforeFrame(start + Duration(66667), true), Duration::zero());
    // Far below the frame clock's 0.12 s cap.
    EXPECT_LT(FramePacer::screenInterval, milliseconds(120));
}

TEST(FramePacerTest, AFrameFarBehindStartsANewRhythmInsteadOfABurst) {
    FramePacer pacer;
    EXPECT_EQ(pacer.waitBeforeFrame(start, false), Duration::zero());
    // Half a second stalled (a slow frame, a moved window).
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(500), false), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(501), false), Duration(15667));
}

TEST(FramePacerTest, LeavingTheScreensDoesNotWaitOutTheirLongerInterval) {
    FramePacer pacer;
    EXPECT_EQ(pacer.waitBeforeFrame(start, true), Duration::zero());
    // Play begins 5 ms later: its first frame is not held back 62 ms.
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(5), false), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(6), false), Duration(15667));
}

TEST(FramePacerTest, SwapsThatWaitForTheDisplayLeavePlayUnpacedButNotTheScreens) {
    FramePacer pacer;
    pacer.setSwapsFollowDisplay(true);
    EXPECT_EQ(pacer.waitBeforeFrame(start, false), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(1), false), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(2), true), Duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(start + milliseconds(3), true), Duration(65667));
}

}  // namespace
