// GameHost: the set-up with the sound and the player's memory, and what a frame asks
// carried out through the platform.
#include "platform/game_host.h"

#include <utility>

#include "platform/page_saver.h"
#include "platform/player_store.h"
#include "platform/replay_store.h"
#include "platform/shell.h"

GameHost::GameHost(Game::ElapsedMs clock, Diagnostics* diagnostics) : game(std::move(clock), diagnostics) {}

void GameHost::endStream() {
    if (game.core.endStream()) ReplayStore::keep(game.core.endedReplay);
}

GameHost::~GameHost() {
    // The stream in play ends with the game: its replay is kept after every write still
    // waiting (the writer finishes them as it goes), on this thread.
    if (game.core.endStream()) ReplayStore::keep(game.core.endedReplay);
}

void GameHost::showTitle() {
    game.showTitle();
    Shell::showFrame();
}

void GameHost::setUp() {
    GameCore& core = game.core;
    Settings defaults;
    defaults.calmMotion = Shell::prefersCalmMotion();
    core.remember(PlayerStore::load(PlayerStore::Kind::Settings), PlayerStore::load(PlayerStore::Kind::Bests),
                  defaults);
    if (core.memory.settings.fullScreen) Shell::setFullScreen(true);
    game.setUp([this] {
        // A game muted when it last ran starts silent.
        music.setAudible(!game.core.memory.settings.muted);
        music.play("./audio/backgroundmusic.mp3");
        chime.load("./audio/chime.wav");
        finishChime.load("./audio/finish.wav");
    });
}

void GameHost::frame() {
    writer.takeDone();
    game.frame();
    Shell::showFrame();
    carryOut(game.core.asks);
    game.frameShown();
}

bool GameHost::rest() {
    if (writer.takeDone() || !game.core.still()) return false;
    game.core.rest();
    return true;
}

void GameHost::carryOut(const FrameAsks& asks) {
    GameCore& core = game.core;
    music.setAudible(asks.musicAudible);
    if (asks.toggleFullScreen) {
        const bool on = !Shell::isFullScreen();
        // The window's size is then the screen's: the camera no longer asks for its own.
        game.renderer.camera.fullScreen = on;
        Shell::setFullScreen(on);
        core.fullScreenSet(on);
    }
    // The writes work on copies, on the writer; only a reply touches the game, on this thread.
    using Reply = BackgroundWriter::Reply;
    if (asks.keepSettings || asks.toggleFullScreen) {
        writer.post("settings", [text = core.memory.settings.format()] {
            PlayerStore::save(PlayerStore::Kind::Settings, text);
            return Reply();
        });
    }
    if (asks.keepBests) {
        writer.post("bests", [this, ours = core.memory.bests]() -> Reply {
            // Merged with what other games kept since this one read the file.
            std::string reason;
            std::optional<std::string> kept = PlayerStore::update(
                PlayerStore::Kind::Bests,
                [&ours](const std::optional<std::string>& text) { return PlayerMemory::mergedBests(text, ours); },
                reason);
            return [this, kept = std::move(kept), reason] { game.core.bestsKept(kept, reason); };
        });
    }
    switch (asks.chime) {
        case FrameAsks::Chime::None:
            break;
        case FrameAsks::Chime::FirstChild:
            chime.play();
            break;
        case FrameAsks::Chime::Finish:
            finishChime.play();
            break;
    }
    if (!game.page.empty()) {
        writer.post("", [png = game.page] {
            PageSaver::save(png);
            return Reply();
        });
    }
    if (asks.share) Shell::offerShare(core.shareText);
    if (asks.keepReplay) {
        writer.post("", [replay = core.endedReplay] {
            ReplayStore::keep(replay);
            return Reply();
        });
    }
}
