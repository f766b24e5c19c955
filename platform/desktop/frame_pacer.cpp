// FramePacer: frame deadlines on a steady clock. The game's own frame clock
// (Game::tick) is untouched: it still measures whatever time passes between frames.
#include "platform/desktop/frame_pacer.h"

constexpr FramePacer::Duration FramePacer::playInterval;
constexpr FramePacer::Duration FramePacer::screenInterval;

FramePacer::Duration FramePacer::waitBeforeFrame(Clock::time_point now, bool staticScreen) {
    const Duration interval = staticScreen ? screenInterval : playInterval;
    if (!staticScreen && swapsFollowDisplay) {
        started = false;  // the swap does the waiting; start afresh if the screens come back
        return Duration::zero();
    }
    if (!started) {
        started = true;
        nextFrame = now + interval;
        return Duration::zero();
    }
    if (now < nextFrame) {
        const auto wait = std::chrono::duration_cast<Duration>(nextFrame - now);
        if (wait <= interval) return wait;
        // A deadline further away than one interval was set by the slower screens.
        nextFrame = now + interval;
        return Duration::zero();
    }
    // Keep the rhythm, but a frame that came late starts a new one instead of a burst
    // of frames to catch up.
    nextFrame = now - nextFrame < interval ? nextFrame + interval : now + interval;
    return Duration::zero();
}
