// A player scripted for the replays' tests and benchmark: busy play through the core on a
// 60 Hz clock with jitter, from a seed, the player's choices from a generator of its own.
#pragma once

#include <cstdint>
#include <random>

#include "game/game_core.h"
#include "render/camera.h"
#include "support/random_control.h"

// A player on a 60 Hz clock with the frame times' jitter: it hovers over the cells, takes
// one now and then and drags it towards another, holds it still, lets it go; pauses and
// opens the notebook once in a while, and may resize the window. Its choices come from
// its own generator, never the game's draws.
class ScriptedPlayer {
public:
    uint32_t now = 1000;
    GameCore core{[this] { return now; }};
    Camera camera;

    explicit ScriptedPlayer(unsigned seed, unsigned choices = 1) : chooser(choices) {
        seedRandomForTesting(seed);
        // New streams from seeds of the script's, not the wall clock's.
        core.newSeed = [this, seed] { return seed + 1000u * static_cast<unsigned>(core.streams); };
        camera.fit(1024, 768);
        core.setUp();
        core.input.key('\r');
        core.input.key('\r');
        frame();
    }

    void frame() {
        micros += 16667 + static_cast<int>(chooser() % 2001) - 1000;
        now = 1000 + static_cast<uint32_t>(micros / 1000);
        core.frame(camera);
    }

    // About `seconds` of play, in gestures of a second or two.
    void play(double seconds, bool pausesAndNotebook = true) {
        const uint32_t end = now + static_cast<uint32_t>(seconds * 1000);
        while (now < end) gesture(pausesAndNotebook);
    }

private:
    std::mt19937 chooser;
    int64_t micros = 0;
    double pointerX = 512;
    double pointerY = 384;

    void pixelOf(const Cell& cell, double& x, double& y) const {
        camera.toPicture(cell.x, cell.y, x, y);
        const Letterbox& box = camera.letterbox();
        x = box.left() + x * box.width() / Letterbox::pictureWidth;
        y = (box.windowHeight() - box.bottom() - box.height()) + y * box.height() / Letterbox::pictureHeight;
    }
    // The pointer glides to (x, y) over `frames` frames, a motion each frame.
    void glide(double x, double y, int frames) {
        const double fromX = pointerX, fromY = pointerY;
        for (int i = 1; i <= frames; ++i) {
            pointerX = fromX + (x - fromX) * i / frames;
            pointerY = fromY + (y - fromY) * i / frames;
            core.input.move(static_cast<int>(pointerX), static_cast<int>(pointerY));
            frame();
        }
    }
    void gesture(bool pausesAndNotebook) {
        const Population& population = core.world->population;
        const uint32_t choice = chooser() % 100;
        if (population.size() == 0 || core.controls.watch.stuck()) {
            core.input.key('n');
            frame();
            return;
        }
        double x = 0, y = 0;
        pixelOf(population.cellAt(static_cast<int32_t>(chooser() % population.size())), x, y);
        if (pausesAndNotebook && choice < 3) {
            core.input.key(choice == 0 ? 'p' : 'l');
            for (int i = 0; i < 30; ++i) frame();
            glide(x, y, 10);  // moved while paused: the held point is no pixel of a drag
            core.input.key(choice == 0 ? 'p' : 'l');
            frame();
            return;
        }
        if (choice < 5) {
            const int width = choice == 3 ? 1280 : 1024;
            camera.fit(width, width * 3 / 4 + 40);
            frame();
            return;
        }
        glide(x, y, 20 + static_cast<int>(chooser() % 30));
        if (choice < 55) return;  // a hover
        core.input.press(Input::leftButton, static_cast<int>(pointerX), static_cast<int>(pointerY));
        frame();
        double toX = 0, toY = 0;
        pixelOf(population.cellAt(static_cast<int32_t>(chooser() % population.size())), toX, toY);
        glide(toX, toY, 30 + static_cast<int>(chooser() % 40));
        for (int i = 0; i < 20; ++i) frame();  // held still
        core.input.release(Input::leftButton, static_cast<int>(pointerX), static_cast<int>(pointerY));
        frame();
    }
};
