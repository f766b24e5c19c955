// The keyboard on the title and the instructions: Enter and Space move on as a press
// does; in play, and on the screens for any other key, nothing changes.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/handlers.h"
#include "support/gl_window.h"
#include "view/camera.h"

namespace {

struct KeyCase {
    unsigned char key;
    GameState from;
    GameState to;
};

TEST(ScreenKeys, EnterAndSpaceMoveOnFromTheScreensAndNothingElseDoes) {
    ensureGlWindow();
    Camera::instance().reshape(1024, 768);
    const KeyCase cases[] = {
        {'\r', Title, Instructions}, {'\r', Instructions, Playing}, {' ', Title, Instructions},
        {' ', Instructions, Playing}, {'\r', Playing, Playing},    {' ', Playing, Playing},
        {'\n', Title, Title},         {'a', Title, Title},          {'\t', Instructions, Instructions},
    };
    for (const KeyCase& c : cases) {
        gameState = c.from;
        handleKeyboard(c.key, 0, 0);
        EXPECT_EQ(gameState, c.to) << "key " << static_cast<int>(c.key) << " from screen " << c.from;
    }
    gameState = Title;
}

}  // namespace
