// GameCore: the frame clock, the input consumed at a frame's start, the screens and
// controls it drives, and one step of play.
#include "game/game_core.h"

#include <utility>

#include "render/camera.h"
#include "render/key_list.h"
#include "sim/random_draws.h"

namespace {

constexpr double msToSeconds = 0.001;
constexpr double maxDt = 0.12;  // seconds; longer gaps (set-up, a stalled window) are cut to this

// Enter (a carriage return from GLUT, a line feed from some keyboards) and Space: the
// keys that move on from the title and the instructions.
bool movesOn(int key) { return key == '\r' || key == '\n' || key == ' '; }

}  // namespace

GameCore::GameCore(ElapsedMs clock) : newSeed([this] { return streamClockSeed(); }), lastTick(clock()), clock(std::move(clock)) {}

unsigned GameCore::streamClockSeed() const { return clockSeed() * 1000u + nowTick % 1000u; }

void GameCore::remember(const std::optional<std::string>& settingsText,
                        const std::optional<std::string>& bestsText) {
    memory.load(settingsText, bestsText);
}

void GameCore::setUp(const std::function<void()>& beforeTargets) {
    screen = GameState::Title;
    // The first stream plays as the game always has: its seed is the one the world's
    // first draw takes from the clock, read back so that the stream can be played again.
    // A stream can be recorded only from a fresh seed: draws taken since it was sown
    // (by someone else) would be missing from its replay.
    const bool fresh = randomSeedPending() || randomDrawsSinceSeed() == 0;
    world = std::make_unique<World>();
    seed = randomSeed();
    world->spawnFirstCells();
    if (beforeTargets) beforeTargets();
    world->chooseTargets();
    recorder = ReplayRecorder();
    if (fresh) recorder.begin(seed, PLASMORIA_GAME_VERSION, *world);
    streams = 1;
    ready = true;
}

void GameCore::newStream() {
    // A stream of its own, not the rest of the previous one's draws: its seed alone
    // describes it.
    if (world) endRecording();
    seed = newSeed();
    seedRandom(seed);
    world = std::make_unique<World>();
    world->spawnFirstCells();
    world->chooseTargets();
    recorder.begin(seed, PLASMORIA_GAME_VERSION, *world);
    controls.streamStarted();
    best.clear();
    ++streams;
    asks.clearWindow = true;
}

void GameCore::startOver() {
    newStream();
    screen = GameState::Playing;
    clearOwed = true;
}

double GameCore::stepSeconds(uint32_t ms) {
    const double seconds = ms * msToSeconds;
    return seconds > maxDt ? maxDt : seconds;
}

bool GameCore::readClock() {
    nowTick = clock();
    // Unsigned arithmetic keeps the difference right when the counter wraps at 2^32 ms.
    gapMs = static_cast<uint32_t>(nowTick - lastTick);
    const double seconds = gapMs * msToSeconds;
    clockSeconds += seconds;
    lastTick = nowTick;
    dtSeconds = stepSeconds(gapMs);
    return seconds > maxDt;
}

void GameCore::tick() {
    if (readClock()) asks.clearWindow = true;
}

bool GameCore::still() const {
    if (!ready || !world || screen != GameState::Playing || input.pending()) return false;
    if (!controls.paused && !notebook.open) return false;
    return !notebook.saveDue && !controls.confirm.asking(clockSeconds);
}

void GameCore::rest() {
    if (readClock()) clearOwed = true;
}

void GameCore::recordOperations(int windowWidth, int windowHeight) {
    for (const PlayerOperation& op : pointer.applied) recorder.operation(op, windowWidth, windowHeight);
    pointer.applied.clear();
}

bool GameCore::endRecording() {
    recordOperations(0, 0);
    if (!recorder.recording) return false;
    endedReplay = recorder.end(*world);
    if (endedReplay.steps() == 0) return false;
    asks.keepReplay = true;
    return true;
}

bool GameCore::endStream() { return world && endRecording(); }

void GameCore::fullScreenSet(bool on) { memory.settings.fullScreen = on; }

void GameCore::bestsKept(const std::optional<std::string>& keptText, const std::string& reason) {
    const std::string line = memory.keptBests(keptText, reason);
    if (bestsStream == streams && !line.empty()) best = line;
}

void GameCore::carryOut(StreamControls::Ask ask) {
    switch (ask) {
        case StreamControls::Ask::Nothing:
            return;
        case StreamControls::Ask::NewStream:
            if (ready) newStream();
            return;
        case StreamControls::Ask::ToggleMute:
            memory.settings.muted = !memory.settings.muted;
            asks.keepSettings = true;
            return;
        case StreamControls::Ask::ToggleFullScreen:
            // Toggled by the platform from where the window is: the window manager or the
            // browser may have changed it behind the game's back.
            asks.toggleFullScreen = true;
            return;
    }
}

// Each event as if it came at its own moment: between two frames nothing else changes
// the world, so replayed in order they do what they did when they happened.
void GameCore::consume(const Input::Event& event, const Camera& camera) {
    if (event.kind == Input::Event::Kind::Key && KeyList::quit.pressedBy(event.key)) {
        escape();
        return;
    }
    if (consumeNotebook(event, camera)) return;
    // Enter and Space move on from the title and the instructions, as a press does; in
    // play they are left to the keys of play.
    if (event.kind == Input::Event::Kind::Key && movesOn(event.key) && screen != GameState::Playing) {
        moveOn();
        return;
    }
    // Under the notebook's page only the sound and the window are the player's.
    const GameState controlled = notebook.open ? GameState::Title : screen;
    const int32_t bred = world ? world->progress.bred[0] + world->progress.bred[1] : 0;
    StreamControls::Ask ask = StreamControls::Ask::Nothing;
    const bool taken = controls.handle(event, controlled, bred > 0, clockSeconds, ask);
    carryOut(ask);
    if (taken) {
        // Paused, the pointer is followed but picks and drags nothing.
        if (event.kind == Input::Event::Kind::Motion) pointer.toWorld(camera, event.x, event.y);
        return;
    }
    if (event.kind == Input::Event::Kind::Key || event.kind == Input::Event::Kind::Hidden) return;
    pointer.handle(event, screen, world ? &world->population : nullptr, camera);
    recordOperations(camera.letterbox().windowWidth(), camera.letterbox().windowHeight());
    // Any press moves on from the title and the instructions, wheel steps included; the
    // press that begins play takes no cell.
    if (event.kind == Input::Event::Kind::Press && screen != GameState::Playing) moveOn();
}

bool GameCore::somethingOpen() const {
    if (screen != GameState::Playing) return false;
    return controls.keysShown || notebook.open || controls.confirm.asking(clockSeconds);
}

void GameCore::escape() {
    if (screen == GameState::Playing) {
        if (controls.keysShown) {
            controls.keysShown = false;
            return;
        }
        if (notebook.open) {
            notebook.open = false;
            notebook.saveDue = false;
            return;
        }
        if (controls.confirm.asking(clockSeconds)) {
            controls.confirm.clear();
            return;
        }
    }
    if (!escapePauses) {
        asks.quit = true;
    } else if (screen == GameState::Playing) {
        controls.paused = true;
    }
}

void GameCore::moveOn() {
    screen = screen == GameState::Title ? GameState::Instructions : GameState::Playing;
    // Entering play clears the window at once.
    if (screen == GameState::Playing) asks.clearWindow = true;
}

bool GameCore::consumeNotebook(const Input::Event& event, const Camera& camera) {
    if (notebook.handle(event, world ? screen : GameState::Title)) return true;
    if (!notebook.open || event.kind != Input::Event::Kind::Motion) return false;
    // Under the page the pointer is followed but neither picks nor drags: nothing of the
    // world moves while play is paused.
    pointer.toWorld(camera, event.x, event.y);
    return true;
}

void GameCore::frame(const Camera& camera) {
    asks = FrameAsks();
    asks.clearWindow = clearOwed;
    clearOwed = false;
    for (const Input::Event& event : input.take()) consume(event, camera);
    asks.musicAudible = !memory.settings.muted && !(screen == GameState::Playing && controls.paused);
    tick();
    // The notebook and the pause stop play: no step, so the play clock does not count
    // them, and the frame clock still ticks, so the first step after is ordinary.
    if (screen == GameState::Playing && ready && !notebook.open && !controls.paused) update();
    // The page asked for is kept as this frame draws it.
    asks.savePage = notebook.saveDue && notebook.open && world;
    notebook.saveDue = false;
}

void GameCore::update() {
    const float step = static_cast<float>(dtSeconds);
    // The held cell is put back under the pointer before the pass, so its partner
    // search starts from where the player holds it and the frame moves it one step at
    // most; placed after the pass instead, it would search from wherever it had swum.
    pointer.holdDrag(screen, world->population);
    // The held drag's point came from the latest motion, mapped in the window of then:
    // the recorder keeps it as that point when the window since changed.
    recordOperations(0, 0);
    world->update(step);
    recorder.step(gapMs, *world);
    controls.watch.update(step, world->population);
    // The finish rings its own chime; a first child bred in the same frame rings no other.
    const bool firstChild = world->progress.takeChime();
    const bool finished = world->progress.finish.takeChime();
    if (finished) {
        const SpeciesGoals& goals = world->goals;
        const PlayerMemory::Noted noted =
            memory.noteFinish(goals.targetIndexA, goals.targetIndexB, world->progress.finish.finishedAt);
        best = noted.line;
        if (noted.newBest) {
            asks.keepBests = true;
            bestsStream = streams;
        }
        // The run ends at its finish: what is played after it is kept by no replay.
        endRecording();
    }
    if (memory.settings.muted) return;
    if (finished) {
        asks.chime = FrameAsks::Chime::Finish;
    } else if (firstChild) {
        asks.chime = FrameAsks::Chime::FirstChild;
    }
}

Overlay GameCore::overlay() const {
    Overlay shown;
    shown.muted = memory.settings.muted;
    shown.best = best;
    shown.escapePauses = escapePauses;
    if (touch) {
        shown.playOn = "Tap to play on";
        shown.likenessPrompt = "Tap a cell to see its likeness";
        shown.finishOffer = std::string("Notebook or ") + Overlay::newStreamSymbol + " in the bar";
    }
    if (screen != GameState::Playing) return shown;
    const std::string newStreamHint = touch ? std::string("Tap ") + Overlay::newStreamSymbol + " for a new stream"
                                            : "Press N for a new stream";
    shown.paused = controls.paused;
    shown.keysShown = controls.keysShown;
    switch (controls.watch.state) {
        case StreamWatch::State::Flowing:
            break;
        case StreamWatch::State::Dry:
            shown.message = "The stream has run dry";
            shown.hint = newStreamHint;
            break;
        case StreamWatch::State::Full:
            shown.message = "The stream is full";
            shown.hint = newStreamHint;
            break;
    }
    if (controls.confirm.asking(clockSeconds)) {
        shown.asking = touch ? std::string("Tap ") + Overlay::newStreamSymbol + " again for a new stream"
                             : "Press N again for a new stream";
    }
    // The notebook's page lies over the field: only the keys list and the sound's mark show
    // over it (drawn after the page), and nothing of the stream's messages through it.
    if (notebook.open) {
        shown.paused = false;
        shown.message.clear();
        shown.hint.clear();
        shown.asking.clear();
    }
    return shown;
}
