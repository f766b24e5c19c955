// ReplayPlayback: each token as the core applied it live: a selection by index, a drag
// at window pixels mapped through a camera of the recorded window, or at a world point.
#include "game/replay_playback.h"

#include <utility>

#include "game/pointer.h"
#include "sim/world.h"
#include "sim/world_digest.h"

namespace {
// Also the furthest a dragged pixel may lie from the origin, in either direction.
constexpr int maxWindow = 1 << 16;  // pixels a side; beyond it no window of ours
}  // namespace

// The readers are made over the member's columns, not the parameter's, which has been moved from.
ReplayPlayback::ReplayPlayback(Replay played) : replay(std::move(played)), in(replay.moves), args(replay.operands) {
    speed.percent = replay.speedPercent;
}

// Sets why and gives Refused in one, so that next can return it directly.
ReplayPlayback::Next ReplayPlayback::damaged(const char* what) {
    why = std::string("damaged (") + what + " at step " + std::to_string(steps) + ")";
    return Next::Refused;
}

// Applies the moves up to the next step token and returns without taking that step: the caller
// updates the world with stepMs and speed, then calls stepped() before asking again. After Refused
// the world keeps the moves already applied.
ReplayPlayback::Next ReplayPlayback::next(World& world) {
    Population& population = world.population;
    while (!in.atEnd()) {
        const uint8_t token = in.byte();
        if (token == Replay::step) {
            // The count of steps taken is also the index of this step's byte in stepMs.
            if (steps >= replay.steps()) return damaged("a step with no time");
            stepMs = static_cast<uint8_t>(replay.stepMs[steps]);
            // 121, the cut gap, passes; 122 to 255 do not.
            if (stepMs > Replay::cutStep) return damaged("a step of no time");
            return Next::Step;
        }
        float x = 0.0f;
        float y = 0.0f;
        // A continue goes on to the next token; only the three drags break, to share the code
        // after the switch.
        switch (token) {
            case Replay::selectNone:
                population.selected = nullptr;
                continue;
            case Replay::selectCell: {
                const uint64_t cell = args.varint();
                // The index holds only for the population as it is at this point, which is why
                // moves and steps must keep their recorded order.
                if (args.failed || cell >= static_cast<uint64_t>(population.size())) return damaged("a cell that is not there");
                population.selected = population.cells[static_cast<size_t>(cell)].get();
                continue;
            }
            case Replay::release:
                population.resetDrag();
                continue;
            case Replay::window: {
                const uint64_t width = args.varint();
                const uint64_t height = args.varint();
                if (args.failed || width == 0 || height == 0 || width > maxWindow || height > maxWindow) {
                    return damaged("a window of no size");
                }
                camera.fit(static_cast<int>(width), static_cast<int>(height));
                windowKnown = true;
                continue;
            }
            case Replay::speed: {
                const uint64_t percent = args.varint();
                // The limit comes before the cast: 4294967396 cut to 32 bits would pass for 100.
                if (args.failed || percent > 100 || !GameSpeed::offered(static_cast<int>(percent))) {
                    return damaged("a speed the game does not offer");
                }
                speed.percent = static_cast<int>(percent);
                continue;
            }
            case Replay::checkpoint: {
                const uint64_t digest = args.word64();
                if (args.failed) return damaged("a checkpoint cut short");
                // Compared before any later move is applied, so a difference is found within
                // checkpointSteps of where it began when checkpoints are that far apart.
                if (digest != worldDigest(world)) {
                    why = "the world differs at step " + std::to_string(steps);
                    return Next::Refused;
                }
                continue;
            }
            case Replay::dragSame:
                // Repeats the world point of the latest drag of whichever kind, and takes no
                // operands.
                if (!dragged) return damaged("a drag with none before it");
                x = dragX;
                y = dragY;
                break;
            case Replay::dragPixels: {
                const int64_t dx = args.signedVarint();
                const int64_t dy = args.signedVarint();
                // Counted from the latest dragPixels, even with other drags between: from (500,
                // 300), operands 12 and -5 give (512, 295).
                const int64_t px = lastPixelX + dx;
                const int64_t py = lastPixelY + dy;
                // Negative pixels are allowed, since toWorld brings a point beside the picture to
                // its nearest edge. Without a window the camera has no recorded size to map them
                // by.
                if (args.failed || !windowKnown || px < -maxWindow || px > maxWindow || py < -maxWindow ||
                    py > maxWindow) {
                    return damaged("a drag outside any window");
                }
                lastPixelX = static_cast<int>(px);
                lastPixelY = static_cast<int>(py);
                Pointer mapped;
                // The same mapping as in live play, because a world point off by one bit could
                // change the digest.
                mapped.toWorld(camera, lastPixelX, lastPixelY);
                x = mapped.worldX;
                y = mapped.worldY;
                break;
            }
            case Replay::dragWorld:
                x = args.float32();
                y = args.float32();
                if (args.failed) return damaged("a drag cut short");
                break;
            default:
                return damaged("an unknown move");
        }
        population.drag(x, y);
        // The point is kept in world units, so a window token in between does not move a later
        // dragSame.
        dragged = true;
        dragX = x;
        dragY = y;
    }
    // Only once the moves have run out can it be told whether the other columns were used up with
    // them.
    if (!complete()) return damaged("steps and operands that do not add up");
    return Next::End;
}
