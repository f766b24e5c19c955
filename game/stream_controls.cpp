// StreamControls: the keys and presses of pause, mute, full screen, the keys list and a new stream.
#include "game/stream_controls.h"

namespace {
bool isKey(const Input::Event& event, char lower) {
    return event.kind == Input::Event::Kind::Key && (event.key == lower || event.key == lower - 'a' + 'A');
}
}  // namespace

bool StreamControls::handle(const Input::Event& event, GameState screen, bool somethingToLose, double nowSeconds,
                            Ask& ask) {
    using Kind = Input::Event::Kind;
    ask = Ask::Nothing;
    // The sound and the window are the player's on every screen.
    if (isKey(event, 'm')) {
        ask = Ask::ToggleMute;
        return true;
    }
    if (event.kind == Kind::Key && event.key == Input::keyF11) {
        ask = Ask::ToggleFullScreen;
        return true;
    }
    if (screen != GameState::Playing) return false;
    switch (event.kind) {
        case Kind::Hidden:
            // Play waits for the player: a window coming back never plays on by itself.
            paused = true;
            return true;
        case Kind::Key:
            if (isKey(event, 'p') || event.key == ' ') {
                paused = !paused;
                return true;
            }
            if (event.key == '?' || event.key == Input::keyF1) {
                keysShown = !keysShown;
                return true;
            }
            if (isKey(event, 'n')) {
                // A stream that cannot be won any more has nothing to lose.
                if (confirm.press(nowSeconds, somethingToLose && !watch.stuck())) ask = Ask::NewStream;
                return true;
            }
            return false;
        case Kind::Press:
            // The first press plays on, or puts the keys away, and does nothing else.
            if (paused) {
                paused = false;
                return true;
            }
            if (keysShown) {
                keysShown = false;
                return true;
            }
            if (watch.stuck()) {
                ask = Ask::NewStream;
                return true;
            }
            return false;
        case Kind::Motion:
            // Paused, the pointer is followed (by the game) but moves nothing.
            return paused;
        case Kind::Release:
            return false;
    }
    return false;
}

void StreamControls::streamStarted() {
    paused = false;
    keysShown = false;
    confirm.clear();
    watch = StreamWatch();
}
