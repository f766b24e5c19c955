// Game: the game's core and the drawing of what it leaves: the core (the rules of a
// frame, no GL) and the renderer, in one frame. What a frame asks of the platform (the
// sound, the full screen, what is kept) stays in core.asks, and the notebook's page to
// keep in page, for the platform to carry out (platform/game_host.h); the platform also
// shows the frame drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/frame_snapshot.h"
#include "game/game_core.h"
#include "render/renderer.h"

class Diagnostics;

class Game {
public:
    using ElapsedMs = GameCore::ElapsedMs;

    GameCore core;
    Renderer renderer;
    std::vector<uint8_t> page;  // PNG bytes of the notebook's page read back this frame, when asked; else empty
    // The title shows the speed and calm motion once a setting is changed there, or while
    // either is not the plain default; before that the title is its picture alone.
    bool titleChoicesShown = false;

    // Takes the clock's first reading. The diagnostics, when given, outlive the game.
    explicit Game(ElapsedMs clock, Diagnostics* diagnostics = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The GL state and the title picture drawn ahead of the rest of the set-up, for the
    // platform to show at once. A web page shows a frame only once the code returns to
    // the browser: the web's platform calls this, returns, and sets up in a later frame,
    // where the title is drawn again.
    void showTitle();
    // The rest, after showTitle: the pictures, then startSound (the platform's music and
    // chimes, once what is remembered is known), the sprites, the first stream's cells,
    // the view mask and the targets.
    void setUp(const std::function<void()>& startSound = {});
    // One frame: the core's rules, then the screen or the play field drawn (not shown).
    void frame();
    // After the platform has shown the frame: the diagnostics' end of frame.
    void frameShown();

    // What the frame shows, in the picture's pixels; every cell's middle when asked.
    FrameSnapshot snapshot(bool withCells) const;

private:
    Diagnostics* diagnostics;

    // The notebook's page over the field drawn this frame, read back when asked.
    void drawNotebookPage();
};
