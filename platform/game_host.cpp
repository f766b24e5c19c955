// GameHost: the set-up with the sound and the player's memory, and what a frame asks
// carried out through the platform.
#include "platform/game_host.h"

#include <utility>

#include "platform/page_saver.h"
#include "platform/player_store.h"
#include "platform/replay_store.h"
#include "platform/shell.h"

GameHost::GameHost(Game::ElapsedMs clock, Diagnostics* diagnostics) : game(std::move(clock), diagnostics) {}

GameHost::~GameHost() {
    if (game.core.endStream()) ReplayStore::keep(game.core.endedReplay);
}

void GameHost::showTitle() {
    game.showTitle();
    Shell::showFrame();
}

void GameHost::setUp() {
    GameCore& core = game.core;
    core.remember(PlayerStore::load(PlayerStore::Kind::Settings), PlayerStore::load(PlayerStore::Kind::Bests));
    if (core.memory.settings.fullScreen) Shell::setFullScreen(true);
    game.setUp([this] {
        music.init();
        // A game muted when it last ran starts silent.
        music.setAudible(!game.core.memory.settings.muted);
        music.play("./audio/backgroundmusic.mp3");
        chime.load("./audio/chime.wav");
        finishChime.load("./audio/finish.wav");
    });
}

void GameHost::frame() {
    game.frame();
    Shell::showFrame();
    carryOut(game.core.asks);
    game.frameShown();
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
    if (asks.keepSettings || asks.toggleFullScreen) {
        PlayerStore::save(PlayerStore::Kind::Settings, core.memory.settings.format());
    }
    if (asks.keepBests) PlayerStore::save(PlayerStore::Kind::Bests, core.memory.bests.format());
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
    if (!game.page.empty()) PageSaver::save(game.page);
    if (asks.keepReplay) ReplayStore::keep(core.endedReplay);
}
