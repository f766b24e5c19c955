// GameHost: the game on its platform: the game itself and the sound devices it plays
// through, owned together. It sets the game up with what the platform kept for the
// player, runs a frame and carries out what the frame asks (FrameAsks): the chimes, the
// music heard or not, the full screen, the settings, best times, pages and replays kept
// (by the BackgroundWriter, away from the frames). Written
// against platform/*.h only, so that the desktop and the web share it.
#pragma once

#include "game/game.h"
#include "platform/background_writer.h"
#include "platform/chime_player.h"
#include "platform/music_player.h"

class Diagnostics;

class GameHost {
public:
    // Made before the game, released after it: the output the chimes play through.
    MusicPlayer music;
    ChimePlayer chime;        // the first child of a target
    ChimePlayer finishChime;  // both targets bred
    Game game;
    // Released first: the files asked for are kept, then the game goes.
    BackgroundWriter writer;

    // Takes the clock's first reading. The diagnostics, when given, outlive the host.
    explicit GameHost(Game::ElapsedMs clock, Diagnostics* diagnostics = nullptr);
    // The stream being played ends with the host: its replay is kept.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // The title drawn and shown, ahead of the rest.
    void showTitle();
    // What the platform kept for the player, then the game's set-up with its sound (the
    // music's output opened by the platform before, once: music.init()); a game kept in
    // full screen asks for it.
    void setUp();
    // One frame drawn and shown, then what it asked for carried out; the writes' replies
    // (a best kept or not) reach the game first.
    void frame();
    // In place of a frame while the game is still (GameCore::still): its clock ticks, and
    // nothing is drawn or shown, so the picture on screen stays. False when a frame is due
    // instead, a write's reply among the reasons.
    bool rest();
    // Between frames: the stream being played ends here, its replay kept as at the game's end.
    void endStream();

private:
    void carryOut(const FrameAsks& asks);
};
