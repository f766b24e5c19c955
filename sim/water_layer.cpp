// WaterLayer motion: bubbles drifting with a wobble, streaks spawned on a timer.
// No drawing here; that lives in water_layer_draw.cpp.
#include "sim/water_layer.h"

#include <cmath>
#include <cstddef>

#include "sim/random_draws.h"

namespace {
// The wobble's constants are the 32-bit floats nearest to 0.8 and 0.2, widened.
constexpr double wobbleFrequency = static_cast<double>(0.8f);  // radians per world unit of x
constexpr double wobbleStep = static_cast<double>(0.2f);       // world units per update, at most
constexpr double streakSpeedFactor = 5.0;   // streaks outrun the bubbles this many times
constexpr double streakMargin = 15.0;       // world units: streaks enter this far right of spawnX
                                            // and leave this far left of leftBound
}  // namespace

WaterLayer::WaterLayer(float spawnX, float leftBound, float yTop, float yBottom, float speed,
                       float bubbleSize, int32_t bubbleCount, float streakInterval, bool isFront)
    : spawnX(spawnX),
      leftBound(leftBound),
      yTop(yTop),
      yBottom(yBottom),
      speed(speed),
      bubbleSize(bubbleSize),
      streakTimer(0.0f),
      streakInterval(streakInterval),
      isFront(isFront) {
    bubbles.resize(bubbleCount > 0 ? static_cast<size_t>(bubbleCount) : 0);
    for (int32_t i = 0; i < bubbleCount; ++i) respawnBubble(i);
}

void WaterLayer::respawnBubble(int32_t i) {
    Point2& bubble = bubbles[static_cast<size_t>(i)];
    // Two statements: x must take its draw before y.
    const float offset = randomRange(0.0f, 100.0f);
    bubble.x = static_cast<float>(static_cast<double>(spawnX) + offset);
    bubble.y = randomRange(yBottom, yTop);
}

void WaterLayer::update(float dt) {
    streakTimer = static_cast<float>(static_cast<double>(streakTimer) + dt);

    const double bubbleStep = static_cast<double>(dt) * speed;
    for (size_t i = 0; i < bubbles.size(); ++i) {
        Point2& bubble = bubbles[i];
        bubble.x = static_cast<float>(bubble.x + bubbleStep);
        // Added once per update, whatever dt is: the wobble is a per-frame jitter.
        bubble.y = static_cast<float>(bubble.y + std::sin(wobbleFrequency * bubble.x) * wobbleStep);
        if (bubble.x <= leftBound) respawnBubble(static_cast<int32_t>(i));
    }

    // Move every streak once and drop those past the line, keeping the others in order.
    const double streakStep = static_cast<double>(dt) * speed * streakSpeedFactor;
    const double removalLine = static_cast<double>(leftBound) - streakMargin;
    size_t kept = 0;
    for (size_t i = 0; i < streaks.size(); ++i) {
        Point2 streak = streaks[i];
        streak.x = static_cast<float>(streak.x + streakStep);
        if (streak.x <= removalLine) continue;
        streaks[kept++] = streak;
    }
    streaks.resize(kept);

    if (streakInterval > 0.0f && streakTimer >= streakInterval) {
        streakTimer = 0.0f;  // the time beyond the interval is dropped
        const float y = randomRange(yBottom, yTop);
        streaks.push_back({static_cast<float>(static_cast<double>(spawnX) + streakMargin), y});
    }
}
