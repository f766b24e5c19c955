// ReplayRecorder: a drag is kept as the window pixels it was mapped from when mapping
// them again gives its world point bit for bit (a byte or two), and as the point itself
// otherwise; a drag where the previous one was, as a held cell is, takes one byte.
#include "game/replay_recorder.h"

#include <cstring>

#include "game/byte_writer.h"
#include "game/pointer.h"
#include "render/camera.h"
#include "sim/rules_hash.h"
#include "sim/world.h"
#include "sim/world_digest.h"

namespace {

// Compares bit patterns, not values: 0.0f and -0.0f differ here, and a NaN equals an identical
// NaN, which == would get the other way round.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Assigning a fresh recorder drops the previous stream's moves along with its window, pixel, drag
// and speed state, so the first pixel difference of the new stream is taken from 0, 0.
void ReplayRecorder::begin(unsigned seed, const std::string& gameVersion, const World& world) {
    *this = ReplayRecorder();
    recording = true;
    replay.gameVersion = gameVersion;
    replay.rules = rulesHash;
    replay.seed = seed;
    replay.targetA = world.goals.targetIndexA;
    replay.targetB = world.goals.targetIndexB;
}

// Tokens gather in out and their operands in args, and both are appended at the end in the same
// order. A reader must therefore take operands strictly in token order, since no token says where
// its own begin.
void ReplayRecorder::operation(const PlayerOperation& op, int width, int height) {
    if (!recording) return;
    ByteWriter out;
    ByteWriter args;
    switch (op.kind) {
        case PlayerOperation::Kind::Select:
            if (op.cell < 0) {
                out.byte(Replay::selectNone);
            } else {
                out.byte(Replay::selectCell);
                args.varint(static_cast<uint32_t>(op.cell));
            }
            break;
        case PlayerOperation::Kind::Release:
            out.byte(Replay::release);
            break;
        case PlayerOperation::Kind::Drag: {
            // Without the dragged test, a first drag to world point 0, 0 would match the initial
            // lastX and lastY and refer to a drag that was never recorded.
            if (dragged && sameBits(op.worldX, lastX) && sameBits(op.worldY, lastY)) {
                out.byte(Replay::dragSame);
                break;
            }
            Pointer mapped;
            if (width > 0 && height > 0) {
                Camera camera;
                camera.fit(width, height);
                mapped.toWorld(camera, op.pixelX, op.pixelY);
            }
            // The pixels are kept only when this mapping gives the very floats the world received;
            // a window without a positive size goes to dragWorld.
            if (width > 0 && height > 0 && sameBits(mapped.worldX, op.worldX) && sameBits(mapped.worldY, op.worldY)) {
                // The window token must come before the pixels that depend on it. The stored size
                // starts at 0 by 0, so the first pixel drag of a stream is sure to write one.
                if (width != windowWidth || height != windowHeight) {
                    out.byte(Replay::window);
                    args.varint(static_cast<uint32_t>(width));
                    args.varint(static_cast<uint32_t>(height));
                    windowWidth = width;
                    windowHeight = height;
                }
                out.byte(Replay::dragPixels);
                // Differences from the latest dragPixels keep the numbers small: x going from 400
                // to 403 writes 3. Widening to 64 bits first keeps the subtraction from
                // overflowing. dragSame and dragWorld leave lastPixelX and lastPixelY alone.
                args.signedVarint(static_cast<int64_t>(op.pixelX) - lastPixelX);
                args.signedVarint(static_cast<int64_t>(op.pixelY) - lastPixelY);
                lastPixelX = op.pixelX;
                lastPixelY = op.pixelY;
            } else {
                out.byte(Replay::dragWorld);
                args.float32(op.worldX);
                args.float32(op.worldY);
            }
            dragged = true;
            lastX = op.worldX;
            lastY = op.worldY;
            break;
        }
    }
    replay.moves += out.bytes;
    replay.operands += args.bytes;
}

void ReplayRecorder::step(uint32_t gapMs, int percent, const World& world) {
    if (!recording) return;
    // The header holds the first step's speed; a change after it is a token of its own.
    if (!stepped) {
        replay.speedPercent = percent;
    } else if (percent != speedPercent) {
        ByteWriter args;
        args.varint(static_cast<uint32_t>(percent));
        replay.moves.push_back(static_cast<char>(Replay::speed));
        replay.operands += args.bytes;
    }
    stepped = true;
    speedPercent = percent;
    replay.moves.push_back(static_cast<char>(Replay::step));
    // A gap of 120 is stored as it is; from 121 on, only the cutStep mark is kept and the true
    // length is lost.
    replay.stepMs.push_back(static_cast<char>(gapMs > 120 ? Replay::cutStep : gapMs));
    // The digest is of the world after this step, so the checkpoint token follows the step token.
    if (replay.steps() % Replay::checkpointSteps == 0) {
        ByteWriter args;
        args.word64(worldDigest(world));
        replay.moves.push_back(static_cast<char>(Replay::checkpoint));
        replay.operands += args.bytes;
    }
}

// Once recording is false, further calls of operation and step return at once. The caller gets a
// copy, and the member keeps its contents until the next begin.
Replay ReplayRecorder::end(const World& world) {
    replay.digest = worldDigest(world);
    replay.playSeconds = world.progress.playSeconds;
    replay.finishedAt = world.progress.finish.finishedAt;
    recording = false;
    return replay;
}
