// NotebookScreen: the notebook's keys and the press that closes it.
#include "game/notebook_screen.h"

#include "render/key_list.h"

bool NotebookScreen::handle(const Input::Event& event, GameState screen) {
    using Kind = Input::Event::Kind;
    if (screen != GameState::Playing) return false;
    if (event.kind == Kind::Key && KeyList::notebook.pressedBy(event.key)) {
        open = !open;
        // Opening or closing drops a page request not yet met, so it cannot carry over to the next
        // opening.
        saveDue = false;
        return true;
    }
    if (!open) return false;
    if (event.kind == Kind::Key && KeyList::savePage.pressedBy(event.key)) {
        saveDue = true;
        return true;
    }
    // The press is used up by closing the page, so it does not also act on the field beneath.
    if (event.kind == Kind::Press) {
        open = false;
        saveDue = false;
        return true;
    }
    return false;
}
