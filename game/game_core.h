// GameCore: the rules of a frame, with no GL, window or sound device: the input
// consumed in order, the frame clock, the screens, the controls and the pause, the
// notebook's keys, the world's step, the stream's watch, what is remembered for the
// player and the chimes. It runs a whole stream from a clock and a list of input events;
// Game draws what it leaves, and the platform carries out what each frame asks (FrameAsks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/frame_asks.h"
#include "game/game_state.h"
#include "game/input.h"
#include "game/notebook_screen.h"
#include "game/player_memory.h"
#include "game/pointer.h"
#include "game/replay.h"
#include "game/replay_playback.h"
#include "game/replay_recorder.h"
#include "game/run_pace.h"
#include "game/stream_controls.h"
#include "render/overlay.h"
#include "sim/world.h"

class Camera;

class GameCore {
public:
    // Reads a clock in milliseconds that wraps after 2^32 ms: the platform's, or a test's.
    using ElapsedMs = std::function<uint32_t()>;
    // Gives a new stream its seed: the wall clock by default, or a test's choice.
    using SeedSource = std::function<unsigned()>;
    // The wall clock in seconds since 1970-01-01 00:00 UTC: time() by default, or a test's.
    using WallClock = std::function<int64_t()>;

    std::unique_ptr<World> world;  // the stream; made by setUp
    GameState screen = GameState::Title;
    Input input;  // recorded by the platform between frames, consumed by frame()
    Pointer pointer;
    NotebookScreen notebook;  // the lab notebook over the field; play pauses while it is open
    StreamControls controls;  // pause, the keys list, a new stream, the stream's watch
    PlayerMemory memory;      // the settings (mute, full screen, speed, calm motion) and best times, kept between runs
    RunPace pace;             // the speeds the stream has been played at: whether its run is assisted
    std::string best;         // under the finish banner: "New best!", "Best M:SS", or none before the finish
    int streams = 0;          // streams begun in this run: 1 once set up, one more for each new stream
    unsigned seed = 0;        // the stream's seed: the first draw's clock seed, then newSeed's for each N
    SeedSource newSeed;       // the seed of each new stream; by default the clock's (streamClockSeed)
    WallClock wallClock;      // the day of a daily stream, and whether today's is done
    std::string daily;        // the UTC date (YYYY-MM-DD) of the daily stream being played; empty for another
    bool dailyPractice = false;  // the daily stream's day had its time when it began: this one is practice
    bool dailyAtSetUp = false;
    std::optional<Replay> watchAtSetUp;  // set up straight into watching this replay (--replay FILE)
    // The replay being watched in place of play: its moves applied and its steps taken at
    // their own pace (4x with the right arrow); none while the player plays.
    std::unique_ptr<ReplayPlayback> watching;
    bool watchFast = false;     // the replay runs at four times its pace
    bool watchEnded = false;    // every step was taken, or the replay was refused on the way
    std::string pageUrl;        // the web page a shared run's link opens
    std::string shareText;      // the latest finished run's share text (ShareLink::text); empty before one
    std::string watchProblem;   // why it was refused on the way ("the world differs at step N"); empty if not  // set up straight into today's daily stream, past the title (--daily)
    FrameAsks asks;           // what the latest frame asked for
    ReplayRecorder recorder;  // the replay of the stream being played
    Replay endedReplay;       // the latest stream's replay once it ended; asks.keepReplay says when

    uint32_t lastTick;          // ms, the clock at the previous tick
    uint32_t nowTick = 0;       // ms, the clock at the latest tick
    double clockSeconds = 0.0;  // seconds on the frame clock since the first tick, uncut
    bool ready = false;         // true once setUp has finished
    // What Escape does with nothing open: the desktop quits (asks.quit); a web page pauses
    // play instead, as a page is left by closing its tab.
    bool escapePauses = false;
    // The player's input is a finger (the web page says when it changes): what the game
    // writes says "tap" and "the new stream button" instead of "click" and keys.
    bool touch = false;

    // Takes the clock's first reading.
    explicit GameCore(ElapsedMs clock);
    GameCore(const GameCore&) = delete;
    GameCore& operator=(const GameCore&) = delete;

    // What is remembered for the player, from the texts the platform keeps (nullopt when
    // it keeps none): a damaged text gives one line on stderr and the defaults, the
    // platform's (`defaults`) for the settings.
    void remember(const std::optional<std::string>& settingsText, const std::optional<std::string>& bestsText,
                  const Settings& defaults = Settings{});
    // The first stream, its cells and targets: the world's first draws. beforeTargets runs
    // between the cells and the targets (the game loads its view mask there).
    void setUp(const std::function<void()>& beforeTargets = {});
    // A new stream: a new world from a seed of its own (newSeed's), with new targets and
    // first cells, its clock at 0.
    void newStream();
    // Between frames, after the stream ended (endStream): a new stream straight into play,
    // the window cleared at the next frame.
    void startOver();
    // The wall clock's seconds and the frame clock's milliseconds: two new streams asked
    // for within one second still differ.
    unsigned streamClockSeed() const;
    // Today's daily stream (DailyStream, the wall clock's UTC date), in play at once: a
    // stream like N's but from the date's seed. A finish is the day's time when the day
    // has none yet, and practice otherwise.
    void dailyStream();
    // Watches a replay in the window: a world of its seed, its moves and steps at their
    // own pace in place of the player's. False, with why, when it cannot be watched (made
    // under other rules, targets that are not its seed's); the game is then as it was.
    bool watch(const Replay& replay, std::string& why);
    // The line under the title: how to start today's daily stream, and whether it is done
    // and in what time.
    std::string titleLine() const;

    // One frame's rules: the input since the last one (pixels mapped through the camera),
    // the clock, then, in play and unless paused, one step of play. asks holds what it
    // asks for until the next frame.
    void frame(const Camera& camera);
    void tick();
    // Whether the next frame, with no input, would draw what the latest one drew: play
    // stopped by the pause or the notebook, and nothing over it that changes with time (a
    // question that lapses, a page to keep). The platform may then rest instead of a frame.
    bool still() const;
    // In place of a frame while still: only the frame clock ticks, as it would in a frame,
    // so that the first step after the rest measures an ordinary gap. A gap longer than a
    // step is owed to the next frame, which asks for a clear as it would have.
    void rest();
    double dt() const { return dtSeconds; }  // seconds, 0 .. 0.12
    // A step of the frame clock from a gap of ms milliseconds: seconds, 0 .. 0.12.
    static double stepSeconds(uint32_t ms);
    // One step of play: the held drag, then the world, then the chimes it asks for.
    void update();
    // The stream ends with the game: its replay goes to endedReplay; false when there is
    // nothing to keep (no stream, no step played, or already kept at its finish).
    bool endStream();
    // The full screen is now on or off, as the platform carried out the toggle; the
    // platform keeps the settings then.
    void fullScreenSet(bool on);
    // What the platform made of the latest keepBests (PlayerMemory::keptBests): the
    // finish banner's line follows, unless a new stream has begun since.
    void bestsKept(const std::optional<std::string>& keptText, const std::string& reason);

    // Whether Escape would close something now: the keys list, the notebook or a question,
    // or put a carried cell down.
    bool somethingOpen() const;
    // Escape's share: closes the topmost thing open, in this order: the keys list, the
    // notebook, a question (the second N's); with nothing open it pauses play (a page)
    // or asks to quit (the desktop). The one place Escape is decided.
    void escape();

    // What the controls leave over the field this frame.
    Overlay overlay() const;

private:
    ElapsedMs clock;
    double dtSeconds = 0.0;
    bool clearOwed = false;  // a rest found a gap: the next frame asks for a clear
    int bestsStream = 0;     // the stream (streams then) whose finish's best is being kept
    uint32_t gapMs = 0;      // ms, the frame clock's latest gap, uncut

    // Reads the clock into the step and the clocks; true when the gap was cut to the cap.
    bool readClock();
    // The recorder takes the operations the pointer applied, in a window of the camera's size.
    void recordOperations(int windowWidth, int windowHeight);
    // The stream's replay to endedReplay, and asked to be kept when a step was played.
    bool endRecording();
    // A stream from seed replaces the one in play; date names a daily stream's day.
    void startStream(unsigned streamSeed, const std::string& date);
    // Whether the daily stream's finish may count as the day's time: only when every
    // step ran at the game's own pace; an assisted run is practice.
    bool dailyTimeCounts() const { return pace.fullSpeed(); }
    uint32_t watchOwedMs = 0;   // ms of the replay's pace not yet stepped
    bool watchStepDue = false;  // the playback stands before a step not yet taken
    // A frame of watching: the steps its pace owes, each with the moves before it.
    void watchSteps();
    // A finish noted in the bests: the day's time or practice for a daily stream, and
    // the pair's best time for every stream.
    void noteFinish();

    void consume(const Input::Event& event, const Camera& camera);
    // A key of play without a pointer (Pointer::handleKey), recorded for the replay.
    void consumePlayKey(const Input::Event& event, const Camera& camera);
    // The one place the screen changes: the title to the instructions, those to play.
    void moveOn();
    // Carries out what the controls ask for, or asks it of the platform.
    void carryOut(StreamControls::Ask ask);
    // The finish banner's best line, after the note of an assisted run.
    std::string finishLine(const std::string& bestLine) const;
    // The notebook's share of an event (NotebookScreen::handle), and the motion under its
    // page; true when the event goes no further.
    bool consumeNotebook(const Input::Event& event, const Camera& camera);
};
