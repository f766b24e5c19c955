// GameCore: the frame clock, the input consumed at a frame's start, the screens and
// controls it drives, and one step of play.
#include "game/game_core.h"

#include <ctime>
#include <utility>

#include "game/daily_stream.h"
#include "game/share_link.h"
#include "render/camera.h"
#include "render/key_list.h"
#include "render/say_line.h"
#include "sim/finish.h"
#include "sim/random_draws.h"
#include "sim/rules_hash.h"

namespace {

constexpr double msToSeconds = 0.001;
constexpr double maxDt = 0.12;  // seconds; longer gaps (set-up, a stalled window) are cut to this

// Enter (a carriage return from GLUT, a line feed from some keyboards) and Space: the
// keys that move on from the title and the instructions.
bool movesOn(int key) { return key == '\r' || key == '\n' || key == ' '; }

}  // namespace

GameCore::GameCore(ElapsedMs clock)
    : newSeed([this] { return streamClockSeed(); }),
      wallClock([] { return static_cast<int64_t>(std::time(nullptr)); }),
      pageUrl(PLASMORIA_PAGE_URL),
      lastTick(clock()),
      clock(std::move(clock)) {}

unsigned GameCore::streamClockSeed() const { return clockSeed() * 1000u + nowTick % 1000u; }

void GameCore::remember(const std::optional<std::string>& settingsText,
                        const std::optional<std::string>& bestsText, const Settings& defaults) {
    memory.load(settingsText, bestsText, defaults);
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
    pace = RunPace();
    streams = 1;
    ready = true;
    daily.clear();
    if (dailyAtSetUp) dailyStream();
    if (watchAtSetUp) {
        std::string why;
        if (!watch(*watchAtSetUp, why)) sayLine("cannot watch the replay: %s", why.c_str());
        watchAtSetUp.reset();
    }
}

bool GameCore::watch(const Replay& replay, std::string& why) {
    if (replay.rules != rulesHash) {
        why = "recorded under other rules (plasmoria " + replay.gameVersion + ")";
        return false;
    }
    seedRandom(replay.seed);
    auto watched = std::make_unique<World>();
    watched->spawnFirstCells();
    watched->chooseTargets();
    if (watched->goals.targetIndexA != replay.targetA || watched->goals.targetIndexB != replay.targetB) {
        why = "its targets are not its seed's";
        return false;
    }
    if (world) endRecording();
    world = std::move(watched);
    seed = replay.seed;
    recorder = ReplayRecorder();
    watching = std::make_unique<ReplayPlayback>(replay);
    watchFast = false;
    watchEnded = false;
    watchProblem.clear();
    watchOwedMs = 0;
    watchStepDue = false;
    daily.clear();
    dailyPractice = false;
    controls.streamStarted();
    best.clear();
    ++streams;
    screen = GameState::Playing;
    asks.clearWindow = true;
    return true;
}

void GameCore::newStream() { startStream(newSeed(), std::string()); }

void GameCore::dailyStream() {
    const std::string date = DailyStream::dateOf(wallClock());
    startStream(DailyStream::seedOf(date), date);
    screen = GameState::Playing;
}

void GameCore::startStream(unsigned streamSeed, const std::string& date) {
    // A stream of its own, not the rest of the previous one's draws: its seed alone
    // describes it.
    if (world) endRecording();
    watching.reset();
    seed = streamSeed;
    seedRandom(seed);
    world = std::make_unique<World>();
    world->spawnFirstCells();
    world->chooseTargets();
    recorder.begin(seed, PLASMORIA_GAME_VERSION, *world);
    recorder.replay.daily = date;
    daily = date;
    dailyPractice = !date.empty() && memory.bests.daily(date).has_value();
    controls.streamStarted();
    pace = RunPace();
    best.clear();
    ++streams;
    asks.clearWindow = true;
}

std::string GameCore::titleLine() const {
    const std::string today = DailyStream::dateOf(wallClock());
    const std::optional<double> time = memory.bests.daily(today);
    if (!time) return "D: today's stream, " + today;
    return "Today's stream done in " + Finish::formatPlayTime(*time) + "; D: practise it";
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
    if (bestsStream == streams && !line.empty()) best = finishLine(line);
}

std::string GameCore::finishLine(const std::string& bestLine) const {
    const std::string note = pace.note();
    if (note.empty() || bestLine.empty()) return note.empty() ? bestLine : note;
    return note + ": " + bestLine;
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
        case StreamControls::Ask::NextSpeed:
            memory.settings.speed.next();
            asks.keepSettings = true;
            return;
        case StreamControls::Ask::ToggleCalmMotion:
            memory.settings.calmMotion = !memory.settings.calmMotion;
            asks.keepSettings = true;
            return;
    }
}

// Each event as if it came at its own moment: between two frames nothing else changes
// the world, so replayed in order they do what they did when they happened.
void GameCore::consume(const Input::Event& event, const Camera& camera) {
    if (event.kind == Input::Event::Kind::Key && KeyList::quit.pressedBy(event.key)) {
        // After the keys list, the notebook and the question, a carried cell is put down.
        const bool shut = controls.keysShown || notebook.open || controls.confirm.asking(clockSeconds);
        if (screen == GameState::Playing && !shut && pointer.carrying()) {
            consumePlayKey(event, camera);
        } else {
            escape();
        }
        return;
    }
    if (consumeNotebook(event, camera)) return;
    if (event.kind == Input::Event::Kind::Key && screen == GameState::Title && ready &&
        KeyList::daily.pressedBy(event.key)) {
        dailyStream();
        return;
    }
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
    if (event.kind == Input::Event::Kind::Key && screen == GameState::Playing) {
        if (watching && KeyList::faster.pressedBy(event.key)) watchFast = !watchFast;
        // R after a finish: the run just finished, watched from its start.
        if (!watching && KeyList::watchReplay.pressedBy(event.key) && world && world->progress.finish.done() &&
            !recorder.recording && endedReplay.finished()) {
            std::string why;
            if (!watch(endedReplay, why)) sayLine("cannot watch the replay: %s", why.c_str());
        }
    }
    if (event.kind == Input::Event::Kind::Hidden) pointer.carry.letGoOfArrows();
    if (watching && screen == GameState::Playing) {
        // The replay's hand moves the cells; the player's pointer is only followed, and
        // the keys of play do nothing.
        if (event.kind == Input::Event::Kind::Motion) pointer.toWorld(camera, event.x, event.y);
        return;
    }
    if (event.kind == Input::Event::Kind::Key || event.kind == Input::Event::Kind::KeyUp) {
        consumePlayKey(event, camera);
        return;
    }
    if (event.kind == Input::Event::Kind::Hidden) return;
    pointer.handle(event, screen, world ? &world->population : nullptr, camera, clockSeconds);
    recordOperations(camera.letterbox().windowWidth(), camera.letterbox().windowHeight());
    // Any press moves on from the title and the instructions, wheel steps included; the
    // press that begins play takes no cell.
    if (event.kind == Input::Event::Kind::Press && screen != GameState::Playing) moveOn();
}

void GameCore::consumePlayKey(const Input::Event& event, const Camera& camera) {
    // Stopped play selects and picks up nothing; a key let go of, or Escape putting a
    // carried cell down, still counts.
    const bool stopped = controls.paused || notebook.open;
    if (stopped && event.kind == Input::Event::Kind::Key && !KeyList::quit.pressedBy(event.key)) return;
    pointer.handleKey(event, screen, world ? &world->population : nullptr);
    recordOperations(camera.letterbox().windowWidth(), camera.letterbox().windowHeight());
}

bool GameCore::somethingOpen() const {
    if (screen != GameState::Playing) return false;
    return controls.keysShown || notebook.open || controls.confirm.asking(clockSeconds) || pointer.carrying();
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

void GameCore::watchSteps() {
    // No more than a few frames' steps at once: a stalled window does not rush the replay.
    constexpr uint32_t paceCapMs = 120;
    constexpr int maxStepsPerFrame = 64;  // steps of 0 ms cost no pace
    watchOwedMs += (gapMs > paceCapMs ? paceCapMs : gapMs) * (watchFast ? 4u : 1u);
    bool finished = false;
    bool firstChild = false;
    for (int taken = 0; !watchEnded && taken < maxStepsPerFrame; ++taken) {
        if (!watchStepDue) {
            const ReplayPlayback::Next next = watching->next(*world);
            if (next != ReplayPlayback::Next::Step) {
                watchEnded = true;
                if (next == ReplayPlayback::Next::Refused) watchProblem = watching->why;
                break;
            }
            watchStepDue = true;
        }
        const uint8_t ms = watching->stepMs;
        const uint32_t paceMs = ms == Replay::cutStep ? paceCapMs : ms;
        if (paceMs > watchOwedMs) break;
        watchOwedMs -= paceMs;
        world->update(watching->speed.step(stepSeconds(ms)));
        watching->stepped();
        watchStepDue = false;
        firstChild = world->progress.takeChime() || firstChild;
        finished = world->progress.finish.takeChime() || finished;
    }
    // Nothing owed is kept past the end, nor while a step waits on more pace than a frame.
    if (watchEnded) watchOwedMs = 0;
    if (memory.settings.muted) return;
    if (finished) {
        asks.chime = FrameAsks::Chime::Finish;
    } else if (firstChild) {
        asks.chime = FrameAsks::Chime::FirstChild;
    }
}

void GameCore::update() {
    if (watching) {
        watchSteps();
        return;
    }
    // The speed scales the step, and so the play clock; the frame clock is its own.
    const GameSpeed& speed = memory.settings.speed;
    const float step = speed.step(dtSeconds);
    pace.stepped(speed);
    // The held cell is put back under the pointer before the pass, so its partner
    // search starts from where the player holds it and the frame moves it one step at
    // most; placed after the pass instead, it would search from wherever it had swum.
    pointer.holdDrag(screen, world->population, dtSeconds);
    // The held drag's point came from the latest motion, mapped in the window of then:
    // the recorder keeps it as that point when the window since changed.
    recordOperations(0, 0);
    world->update(step);
    recorder.step(gapMs, speed.percent, *world);
    controls.watch.update(step, world->population);
    // The finish rings its own chime; a first child bred in the same frame rings no other.
    const bool firstChild = world->progress.takeChime();
    const bool finished = world->progress.finish.takeChime();
    if (finished) {
        noteFinish();
        // The run ends at its finish: what is played after it is kept by no replay.
        if (endRecording()) {
            shareText = ShareLink::text(endedReplay, pageUrl);
            asks.share = true;
        }
    }
    if (memory.settings.muted) return;
    if (finished) {
        asks.chime = FrameAsks::Chime::Finish;
    } else if (firstChild) {
        asks.chime = FrameAsks::Chime::FirstChild;
    }
}

void GameCore::noteFinish() {
    const SpeciesGoals& goals = world->goals;
    const double seconds = world->progress.finish.finishedAt;
    const PlayerMemory::Noted noted = memory.noteFinish(goals.targetIndexA, goals.targetIndexB, seconds, pace.pace());
    best = finishLine(noted.line);
    if (noted.newBest) {
        asks.keepBests = true;
        bestsStream = streams;
    }
    if (daily.empty()) return;
    // Under a daily stream the banner speaks of the day: its time, or practice. The
    // pair's best is kept all the same, with no line of its own.
    bestsStream = 0;
    if (!dailyTimeCounts()) {
        best = pace.note() + ": practice, the day's time counts at 100 %";
        return;
    }
    const PlayerMemory::Noted day = memory.noteDaily(daily, seconds);
    best = day.line;
    if (day.newBest) asks.keepBests = true;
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
    if (!daily.empty()) shown.stream = "Daily " + daily + (dailyPractice ? ", practice" : "");
    if (!watching && !recorder.recording && endedReplay.finished() && world->progress.finish.done()) {
        // A finger has no R: the page offers no watching yet.
        if (!touch) shown.finishOffer = "R: watch the replay   " + shown.finishOffer;
        if (!shareText.empty()) shown.share = "Shared: " + ShareLink::summary(endedReplay);
    }
    if (watching) {
        const Replay& watched = watching->replay;
        shown.stream = "Replay: " + (watched.daily.empty() ? "stream " + std::to_string(watched.seed)
                                                          : "daily " + watched.daily);
        if (watchFast) shown.stream += ", 4x";
        const Population& population = world->population;
        if (population.holding() && watching->dragged) {
            shown.hand = true;
            shown.handX = watching->dragX;
            shown.handY = watching->dragY;
        } else if (population.selected != nullptr) {
            shown.hand = true;
            shown.handX = population.selected->x;
            shown.handY = population.selected->y;
        }
    }
    const std::string newStreamHint = touch ? std::string("Tap ") + Overlay::newStreamSymbol + " for a new stream"
                                            : "Press N for a new stream";
    shown.paused = controls.paused;
    // A replay watched runs at the speeds it was played at.
    const GameSpeed& speed = watching ? watching->speed : memory.settings.speed;
    if (!speed.atFull()) shown.speed = "Speed " + speed.shown();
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
    if (controls.watch.thin()) {
        shown.offer = touch ? std::string("The stream is thin: tap ") + Overlay::newStreamSymbol + " for a new one"
                            : "The stream is thin: N for a new one";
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
        shown.offer.clear();
    }
    if (watching && watchEnded && shown.message.empty() && !notebook.open) {
        shown.message = watchProblem.empty() ? "The replay has ended" : "The replay stopped: " + watchProblem;
        shown.hint = "Esc: quit   N: a new stream";
    }
    return shown;
}
