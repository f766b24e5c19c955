// Game: owns everything a run of the game keeps: the world, the renderer, the screen
// shown, the frame clock, the pointer, the sound, the controls (pause, mute, full
// screen, a new stream), what is remembered for the player, and the input recorded since
// the last frame. The platform records input and asks for frames; nothing else reaches in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/frame_snapshot.h"
#include "game/game_state.h"
#include "game/input.h"
#include "game/notebook_screen.h"
#include "game/player_memory.h"
#include "game/pointer.h"
#include "game/stream_controls.h"
#include "platform/chime_player.h"
#include "platform/music_player.h"
#include "render/overlay.h"
#include "render/renderer.h"
#include "sim/world.h"

class Diagnostics;

class Game {
public:
    // Reads a clock in milliseconds that wraps after 2^32 ms: the platform's, or a test's.
    using ElapsedMs = std::function<uint32_t()>;

    Renderer renderer;
    std::unique_ptr<World> world;  // the stream; made by setUp
    GameState screen = Title;
    Input input;  // recorded by the platform between frames, consumed by frame()
    Pointer pointer;
    NotebookScreen notebook;  // the lab notebook over the field; play pauses while it is open
    MusicPlayer music;
    ChimePlayer chime;        // the first child of a target
    ChimePlayer finishChime;  // both targets bred
    StreamControls controls;  // pause, the keys list, a new stream, the stream's watch
    PlayerMemory memory;      // the settings (mute, full screen) and best times, kept between runs
    std::string best;         // under the finish banner: "New best!", "Best M:SS", or none before the finish
    int streams = 0;          // streams begun in this run: 1 once set up, one more for each new stream

    uint32_t lastTick;      // ms, the clock at the previous tick
    uint32_t nowTick = 0;   // ms, the clock at the latest tick
    double clockSeconds = 0.0;  // seconds on the frame clock since the first tick, uncut
    bool ready = false;     // true once setUp has finished

    // Takes the clock's first reading. The diagnostics, when given, outlive the game.
    explicit Game(ElapsedMs clock, Diagnostics* diagnostics = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void tick();
    double dt() const { return dtSeconds; }  // seconds, 0 .. 0.12

    // The GL state and the title picture on screen ahead of the rest of the set-up, which
    // begins with it. A web page shows a frame only once the code returns to the browser:
    // the web's platform calls this, returns, and sets up in its first frame (the title
    // is loaded once and shown again).
    void showTitle();
    // The rest: what is remembered, pictures, sound, the view mask, the world with its
    // first cells and targets.
    void setUp();
    // A new stream: a new world with new targets and first cells, its clock at 0.
    void newStream();
    // One frame: the input since the last one, the clock, then the screen or the play
    // field (the simulation's step first), shown at the end.
    void frame();
    // One step of play: the held drag, then the world, then the chimes it asks for.
    void update();

    // What the controls leave over the field this frame.
    Overlay overlay() const;
    // What the frame shows, in the picture's pixels; every cell's middle when asked.
    FrameSnapshot snapshot(bool withCells) const;

private:
    ElapsedMs clock;
    Diagnostics* diagnostics;
    double dtSeconds = 0.0;

    void consume(const Input::Event& event);
    // Carries out what the controls ask for.
    void carryOut(StreamControls::Ask ask);
    // The music heard unless muted, or paused in play.
    void setMusicAudible();

    // The notebook's share of an event (NotebookScreen::handle), and the motion under its
    // page; true when the event goes no further.
    bool consumeNotebook(const Input::Event& event);
    // The notebook's page over the field drawn this frame, kept as a picture when asked.
    void drawNotebookPage();
};
