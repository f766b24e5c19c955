// NotebookScreen: the notebook's keys and the press that closes it.
#include "game/notebook_screen.h"

bool NotebookScreen::handle(const Input::Event& event, GameState screen) {
    using Kind = Input::Event::Kind;
    if (screen != GameState::Playing) return false;
    if (event.kind == Kind::Key && (event.key == 'l' || event.key == 'L')) {
        open = !open;
        saveDue = false;
        return true;
    }
    if (!open) return false;
    if (event.kind == Kind::Key && (event.key == 's' || event.key == 'S')) {
        saveDue = true;
        return true;
    }
    if (event.kind == Kind::Press) {
        open = false;
        saveDue = false;
        return true;
    }
    return false;
}
