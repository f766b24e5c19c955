// NotebookScreen: which events are the notebook's on each screen, in order: L opens and
// closes it in play only, S asks for the page while it is open, a press closes it, and
// releases and motion always go on to the pointer.
#include "game/notebook_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = Input::Event::Kind;

Input::Event keyEvent(int key) { return {Kind::Key, 0, 0, 0, key}; }
Input::Event pressEvent() { return {Kind::Press, 0, 10, 10, 0}; }
Input::Event releaseEvent() { return {Kind::Release, 0, 10, 10, 0}; }
Input::Event motionEvent() { return {Kind::Motion, 0, 10, 10, 0}; }

TEST(NotebookScreen, EventsInTurn) {
    struct Step {
        const char* what;
        GameState screen;
        Input::Event event;
        bool consumed, open, saveDue;  // after the event
    };
    const Step steps[] = {
        {"L on the title is not the notebook's", GameState::Title, keyEvent('l'), false, false, false},
        {"nor on the instructions", GameState::Instructions, keyEvent('L'), false, false, false},
        {"S in play with the page shut", GameState::Playing, keyEvent('s'), false, false, false},
        {"a press in play with the page shut", GameState::Playing, pressEvent(), false, false, false},
        {"L in play opens it", GameState::Playing, keyEvent('l'), true, true, false},
        {"motion under the page goes on", GameState::Playing, motionEvent(), false, true, false},
        {"a release goes on", GameState::Playing, releaseEvent(), false, true, false},
        {"another key goes on", GameState::Playing, keyEvent('x'), false, true, false},
        {"S asks for the page", GameState::Playing, keyEvent('s'), true, true, true},
        {"capital S too", GameState::Playing, keyEvent('S'), true, true, true},
        {"capital L closes it and forgets the page asked for", GameState::Playing, keyEvent('L'), true, false, false},
        {"L opens it again", GameState::Playing, keyEvent('l'), true, true, false},
        {"a press closes it and goes no further", GameState::Playing, pressEvent(), true, false, false},
        {"the release after it goes on", GameState::Playing, releaseEvent(), false, false, false},
    };
    NotebookScreen notebook;
    for (const Step& s : steps) {
        EXPECT_EQ(notebook.handle(s.event, s.screen), s.consumed) << s.what;
        EXPECT_EQ(notebook.open, s.open) << s.what;
        EXPECT_EQ(notebook.saveDue, s.saveDue) << s.what;
    }
}

}  // namespace
