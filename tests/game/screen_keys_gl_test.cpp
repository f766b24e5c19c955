// The keyboard on the title and the instructions, through GLUT's keyboard handler and
// the frame that consumes it: Enter and Space move on as a press does, entering play
// clears the window; in play, and on the screens for any other key, nothing changes.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "game/game_state.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/handlers.h"
#include "support/gl_window.h"

namespace {

struct KeyCase {
    unsigned char key;
    GameState from;
    GameState to;
};

TEST(ScreenKeys, EnterAndSpaceMoveOnFromTheScreensAndNothingElseDoes) {
    ensureGlWindow();
    const KeyCase cases[] = {
        {'\r', GameState::Title, GameState::Instructions}, {'\r', GameState::Instructions, GameState::Playing}, {'\n', GameState::Title, GameState::Instructions},
        {'\n', GameState::Instructions, GameState::Playing}, {' ', GameState::Title, GameState::Instructions},  {' ', GameState::Instructions, GameState::Playing},
        {'\r', GameState::Playing, GameState::Playing},      {'\n', GameState::Playing, GameState::Playing},     {' ', GameState::Playing, GameState::Playing},
        {'a', GameState::Title, GameState::Title},           {'\t', GameState::Instructions, GameState::Instructions}, {'a', GameState::Playing, GameState::Playing},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " from screen " << static_cast<int>(c.from));
        // A game on a clock that stands still, so no frame is long enough to clear; in
        // play it has no world yet, so a frame draws nothing over what is there.
        DesktopLoop loop;
        loop.host = std::make_unique<GameHost>([] { return 1000u; });
        glutSetWindowData(&loop);
        handleReshape(1024, 768);
        loop.host->game.core.screen = c.from;
        // Red in the back buffer, white as the clear colour, so a clear shows.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1, 1, 1, 1);

        handleKeyboard(c.key, 0, 0);
        EXPECT_EQ(loop.host->game.core.screen, c.from) << "the key waits for the next frame";
        handleDisplay();
        EXPECT_EQ(loop.host->game.core.screen, c.to);
        if (c.to == GameState::Playing) {
            // Only the key that began play clears; in play the key leaves the picture.
            const Rgba expected = c.from != GameState::Playing ? Rgba{255, 255, 255, 255} : Rgba{255, 0, 0, 255};
            const Rgba pixel = readPixel(512, 384);
            EXPECT_TRUE(near(pixel, expected)) << describe(pixel) << ", saved " << saveFramebuffer("screen_keys");
        }
        glutSetWindowData(nullptr);
    }
}

}  // namespace
