// StreamControls: the keys and presses of pause, mute, full screen, the keys list and a new stream.
#include "game/stream_controls.h"

#include "render/key_list.h"

namespace {
bool isKey(const Input::Event& event, const GameKey& key) {
    return event.kind == Input::Event::Kind::Key && key.pressedBy(event.key);
}
}  // namespace

bool StreamControls::handle(const Input::Event& event, GameState screen, bool somethingToLose, double nowSeconds,
                            Ask& ask) {
    using Kind = Input::Event::Kind;
    ask = Ask::Nothing;
    // The sound and the window are the player's on every screen.
    if (isKey(event, KeyList::mute)) {
        ask = Ask::ToggleMute;
        return true;
    }
    if (isKey(event, KeyList::fullScreen)) {
        ask = Ask::ToggleFullScreen;
        return true;
    }
    // Chosen on the title and changed in play alike.
    if (isKey(event, KeyList::speed)) {
        ask = Ask::NextSpeed;
        return true;
    }
    if (isKey(event, KeyList::calmMotion)) {
        ask = Ask::ToggleCalmMotion;
        return true;
    }
    if (screen != GameState::Playing) return false;
    switch (event.kind) {
        case Kind::Hidden:
            // Play waits for the player: a window coming back never plays on by itself.
            paused = true;
            return true;
        case Kind::Key:
            if (isKey(event, KeyList::pause)) {
                paused = !paused;
                return true;
            }
            if (isKey(event, KeyList::keys)) {
                keysShown = !keysShown;
                return true;
            }
            if (isKey(event, KeyList::newStream)) {
                // A stream that cannot be won any more has nothing to lose, and one the
                // watch finds thin has offered a single N.
                if (confirm.press(nowSeconds, somethingToLose && !watch.stuck() && !watch.thin())) ask = Ask::NewStream;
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
        case Kind::KeyUp:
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
