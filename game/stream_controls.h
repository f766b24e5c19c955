// StreamControls: the keys a player expects of any small game, and what they leave on
// the field: P or Space pauses play (and a hidden window does), M mutes, F11 asks for
// full screen, G steps the game's speed, C calms the motion, F1 or ? shows the keys,
// and N asks for a new stream, twice once something has been bred. It also offers a
// new stream when the watch finds the stream run dry, full or thin. Pure state: the
// game carries out what it asks for.
#pragma once

#include "game/game_state.h"
#include "game/input.h"
#include "game/new_stream_confirm.h"
#include "game/stream_watch.h"

class StreamControls {
public:
    // What the game is to do after an event.
    enum class Ask { Nothing, NewStream, ToggleMute, ToggleFullScreen, NextSpeed, ToggleCalmMotion };

    bool paused = false;     // no play frame runs; a key or a press plays on
    bool keysShown = false;  // the list of keys lies over the field
    NewStreamConfirm confirm;
    StreamWatch watch;

    // The controls' share of an event on the screen the game shows, at nowSeconds on the
    // frame clock; somethingToLose when a child has counted in this stream. Returns
    // true when the event was the controls' and goes no further; ask says what to do.
    bool handle(const Input::Event& event, GameState screen, bool somethingToLose, double nowSeconds, Ask& ask);

    // A new stream begins: nothing paused, asked or watched.
    void streamStarted();
};
