// WaterLayer drawing: the bubbles and streaks that may show in the region's current
// part, as half-transparent black shapes; with calm motion, the bubbles alone (the
// streaks, long and quick, are what reads as rushing past).
#pragma once

class SpriteBatch;
class ViewRegion;
class WaterLayer;
struct BatchedSprites;

namespace WaterLook {
constexpr float streakLength = 30.0f;  // world units
constexpr float streakHeight = 1.0f;   // world units
}  // namespace WaterLook

void drawWaterInto(SpriteBatch& batch, const BatchedSprites& sprites, const ViewRegion& region, const WaterLayer& water,
                   bool calmMotion = false);
