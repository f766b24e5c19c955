// The population through the game's GLUT handlers in a real window: hovering
// selects a cell, a left press takes the cell under it, a left drag moves it and
// holds it through the frames, any release ends the drag; a frame shows cells only
// inside the view and the glass case with its specimens everywhere.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/game_state.h"
#include "platform/desktop/desktop_loop.h"
#include "platform/desktop/handlers.h"
#include "render/png_loader.h"
#include "render/sprite_set.h"
#include "sim/world.h"
#include "support/gl_window.h"

namespace {

constexpr const char* maskFile = "images/inner_mask.png";
constexpr uint32_t frozenMs = 5000;

constexpr double pixelsPerUnit = 10.24;  // the camera shows x -50..50, y 0..75 in 1024 x 768

// Window pixel of a world point: across from the left, and up from the bottom (GL)
// or down from the top (GLUT events).
int across(float x) { return static_cast<int>(std::lround((x + 50.0) * pixelsPerUnit)); }
int up(float y) { return static_cast<int>(std::lround(y * pixelsPerUnit)); }
int down(float y) { return 768 - up(y); }

// A game served by the desktop's handlers, with what its set-up would make for play:
// the sprites, the mask and a world whose specimens are in the glass case, its stream
// emptied. The handlers only record input: every event here is followed by the frame
// that consumes it.
class GameHandlers : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ensureGlWindow();
        loop.host = std::make_unique<GameHost>([this] { return now += stepMs; });
        glutSetWindowData(&loop);
        handleReshape(1024, 768);
        game().renderer.loadSprites();
        ASSERT_TRUE(game().renderer.loadMask(maskFile));
        game().core.world = std::make_unique<World>();
        game().core.world->chooseTargets();
        population().cells.clear();
    }

    void TearDown() override { glutSetWindowData(nullptr); }

    Game& game() { return loop.host->game; }
    Population& population() { return game().core.world->population; }
    std::unique_ptr<Cell>& specimenA() { return game().core.world->glassCase.specimenA; }
    std::unique_ptr<Cell>& specimenB() { return game().core.world->glassCase.specimenB; }
    SpriteSet& sprites() { return *game().renderer.sprites; }

    // A grown cell that cannot breed, so that a frame leaves it as it is.
    Cell& addCell(float x, float y) {
        auto cell = std::make_unique<Cell>();
        cell->x = x;
        cell->y = y;
        cell->wanderX = x;
        cell->wanderY = y;
        cell->scale = 1.0f;
        cell->growing = false;
        cell->red = 1.0f;
        cell->green = 0.0f;
        cell->blue = 0.0f;
        cell->matchesTargetB = true;  // a red glow around it: plenty of pixels to see
        population().cells.push_back(std::move(cell));
        return *population().cells.back();
    }

    // One display event. Software GL keeps the back buffer through the swap, so
    // the frame can be read back afterwards.
    static std::vector<uint8_t> frame() {
        handleDisplay();
        return readFramebuffer();
    }

    // The mouse's events as GLUT reports them, each consumed by the next frame.
    static void press(int button, int x = 700, int y = 700) {
        handleMouse(button, GLUT_DOWN, x, y);
        handleDisplay();
    }
    static void release(int button, int x = 700, int y = 700) {
        handleMouse(button, GLUT_UP, x, y);
        handleDisplay();
    }
    static void hover(int x, int y) {
        handlePassiveMotion(x, y);
        handleDisplay();
    }
    static void drag(int x, int y) {
        handleMotion(x, y);
        handleDisplay();
    }

    void expectAtRest() { EXPECT_FALSE(population().dragAnchor.has_value()); }

    DesktopLoop loop;
    uint32_t now = frozenMs;  // ms on the game's clock
    uint32_t stepMs = 0;      // how far the clock moves at each reading: 0, nothing moves by itself
};

TEST_F(GameHandlers, HoverSelectsLeftDragMovesAnyReleaseEnds) {
    Cell& cell = addCell(-10.0f, 37.5f);
    const int x = across(-10.0f) + 5;
    const int y = down(37.5f) - 5;

    hover(x, y);
    EXPECT_EQ(population().selected, nullptr) << "no selection on the title screen";
    press(GLUT_LEFT_BUTTON);
    release(GLUT_LEFT_BUTTON);
    press(GLUT_RIGHT_BUTTON);
    release(GLUT_RIGHT_BUTTON);
    ASSERT_EQ(game().core.screen, GameState::Playing);

    hover(x, y);
    EXPECT_EQ(population().selected, &cell);
    hover(across(10.0f), y);
    EXPECT_EQ(population().selected, nullptr) << "hovering over nothing clears the selection";
    hover(x, y);
    ASSERT_EQ(population().selected, &cell);

    // The left press anchors at once, without moving the cell; motion then moves it.
    press(GLUT_LEFT_BUTTON, x, y);
    EXPECT_EQ(population().dragAnchor->cellX, -10.0f);
    EXPECT_EQ(population().dragAnchor->cellY, 37.5f);
    EXPECT_EQ(cell.x, -10.0f);
    drag(x, y);
    EXPECT_EQ(cell.x, -10.0f);
    EXPECT_EQ(cell.y, 37.5f);
    drag(x + 100, y - 200);  // 100 pixels right and 200 up
    EXPECT_FLOAT_EQ(cell.x, -10.0f + 100 * 37.5f / 384);
    EXPECT_FLOAT_EQ(cell.y, 37.5f + 200 * 37.5f / 384);
    EXPECT_EQ(population().selected, &cell) << "a drag does not pick";

    // The frame runs with the cell where the pointer put it.
    frame();
    EXPECT_FLOAT_EQ(cell.x, -10.0f + 100 * 37.5f / 384);

    release(GLUT_LEFT_BUTTON, x + 100, y - 200);
    expectAtRest();
    const float restX = cell.x;
    drag(x + 120, y - 200);  // a move with no button held picks
    EXPECT_EQ(cell.x, restX);
    EXPECT_EQ(population().selected, &cell);

    // Releasing another button ends the drag too, while the left one is still held.
    press(GLUT_LEFT_BUTTON, x + 100, y - 200);
    drag(x + 120, y - 200);
    drag(x + 130, y - 200);
    EXPECT_FLOAT_EQ(cell.x, restX + 30 * 37.5f / 384);
    press(GLUT_RIGHT_BUTTON);
    release(GLUT_RIGHT_BUTTON);
    expectAtRest();
    const float afterRelease = cell.x;
    drag(x + 300, y - 200);  // the next move anchors a new drag: no jump
    EXPECT_EQ(cell.x, afterRelease);
    release(GLUT_LEFT_BUTTON);
    expectAtRest();
}

// With the clock running, a cell that swims on its own stays under a pointer held
// still, frame after frame; let go of, it swims off again. A press over open water
// takes nothing, even with a cell selected by the hover before.
TEST_F(GameHandlers, AHeldCellStaysUnderAStillPointerAndOpenWaterTakesNothing) {
    Cell& cell = addCell(-10.0f, 37.5f);
    cell.wanderX = 20.0f;  // far off: it swims there at full speed
    cell.wanderY = 60.0f;
    game().core.ready = true;  // the frames run the simulation
    press(GLUT_LEFT_BUTTON);
    release(GLUT_LEFT_BUTTON);
    press(GLUT_LEFT_BUTTON);
    release(GLUT_LEFT_BUTTON);
    ASSERT_EQ(game().core.screen, GameState::Playing);
    // Frames of 40 ms: fewer frames to draw for the same two seconds.
    stepMs = 40;

    // Open water: the hover had selected the cell, the press takes nothing and moves nothing.
    hover(across(-10.0f), down(37.5f));
    ASSERT_EQ(population().selected, &cell);
    press(GLUT_LEFT_BUTTON, across(20.0f), down(20.0f));
    EXPECT_EQ(population().selected, nullptr);
    expectAtRest();
    for (int i = 0; i < 10; ++i) frame();
    const float swumX = cell.x, swumY = cell.y;
    EXPECT_GT(std::hypot(swumX + 10.0f, swumY - 37.5f), 1.0f) << "the cell swims by itself";
    release(GLUT_LEFT_BUTTON, across(20.0f), down(20.0f));

    // On the cell: held for two seconds of frames with the pointer still.
    const int px = across(swumX) + 3, py = down(swumY) - 4;
    press(GLUT_LEFT_BUTTON, px, py);
    ASSERT_EQ(population().selected, &cell);
    for (int i = 0; i < 50; ++i) {
        frame();
        // One step of its own motion at most (about 0.2 units in 40 ms), from where the
        // frame put it back.
        ASSERT_LT(std::hypot(cell.x - swumX, cell.y - swumY), 0.5f) << "frame " << i;
    }
    release(GLUT_LEFT_BUTTON, px, py);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_GT(std::hypot(cell.x - swumX, cell.y - swumY), 1.0f) << "let go of, it swims on";
}

// The view mask as the set-up lays it down: file row r covers window row r from the bottom.
class MaskFile {
public:
    MaskFile() {
        PngRawInfo info;
        if (pngLoadRaw(maskFile, &info) && info.width == 1024 && info.height == 768 && info.components == 1) {
            pixels.assign(info.data, info.data + 1024 * 768);
        }
        std::free(info.data);
    }
    bool loaded() const { return !pixels.empty(); }
    bool inside(int x, int yUp) const { return (pixels[static_cast<size_t>(yUp) * 1024 + x] & 1) != 0; }
    // Whether every pixel of the world box of half-size `half` around (x, y) is on the given side.
    bool allOnSide(float x, float y, float half, bool in) const {
        for (int px = across(x - half); px <= across(x + half); ++px) {
            for (int py = up(y - half); py <= up(y + half); ++py) {
                if (inside(px, py) != in) return false;
            }
        }
        return true;
    }

private:
    std::vector<uint8_t> pixels;
};

int difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, float x, float y) {
    const Rgba p = pixelAt(a, across(x), up(y));
    const Rgba q = pixelAt(b, across(x), up(y));
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

// The largest difference over the world box of half-size `half` around (x, y).
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, float x, float y,
                      float half) {
    int largest = 0;
    for (float dx = -half; dx <= half; dx += 0.25f) {
        for (float dy = -half; dy <= half; dy += 0.25f) {
            largest = std::max(largest, difference(a, b, x + dx, y + dy));
        }
    }
    return largest;
}

TEST_F(GameHandlers, FrameShowsCellsInsideTheViewAndTheGlassCaseEverywhere) {
    const MaskFile mask;
    ASSERT_TRUE(mask.loaded()) << maskFile;
    // A cell with its glow spans 10 units: keep it wholly on one side of the mask's edge.
    const float inX = -10.0f, inY = 37.5f;    // the middle of the lens
    const float outX = -44.0f, outY = 68.0f;  // the upper left corner, where the glass is nearly clear
    ASSERT_TRUE(mask.allOnSide(inX, inY, 6.0f, true));
    ASSERT_TRUE(mask.allOnSide(outX, outY, 6.0f, false));
    ASSERT_TRUE(mask.allOnSide(specimenA()->x, specimenA()->y, 7.0f, false)) << "the specimens sit outside the lens";
    ASSERT_TRUE(mask.allOnSide(specimenB()->x, specimenB()->y, 7.0f, false));

    press(GLUT_LEFT_BUTTON);
    press(GLUT_LEFT_BUTTON);  // the second press enters play and clears the window
    release(GLUT_LEFT_BUTTON);
    ASSERT_EQ(game().core.screen, GameState::Playing);

    // Outside the lens the back water picture is opaque and would hide a stray cell
    // anyway; with it left out, whatever the stencil lets through shows.
    const int32_t waterBack = sprites().waterBack;
    sprites().waterBack = static_cast<int32_t>(glGenLists(1));
    glNewList(static_cast<GLuint>(sprites().waterBack), GL_COMPILE);
    glEndList();
    std::unique_ptr<Cell> a = std::move(specimenA());
    std::unique_ptr<Cell> b = std::move(specimenB());

    const std::vector<uint8_t> empty = frame();
    addCell(inX, inY);
    addCell(outX, outY);
    const std::vector<uint8_t> withCells = frame();
    population().cells.clear();

    const int inside = difference(withCells, empty, inX, inY);
    const int outside = largestDifference(withCells, empty, outX, outY, 6.0f);
    if (inside < 60 || outside > 24) {
        ADD_FAILURE() << "cell inside the view changed its centre by " << inside
                      << ", the one outside changed its box by up to " << outside
                      << "; frame in " << saveFramebuffer("handlers_cells_in_view");
    }

    // The glass case ignores the view: its specimens show outside the lens at their
    // places and inside it when put there, and the glass lies over the water outside.
    specimenA() = std::move(a);
    specimenB() = std::move(b);
    sprites().waterBack = waterBack;
    const float placeAX = specimenA()->x, placeAY = specimenA()->y;
    const std::vector<uint8_t> noSpecimens = [&] {
        std::unique_ptr<Cell> hiddenA = std::move(specimenA());
        std::unique_ptr<Cell> hiddenB = std::move(specimenB());
        std::vector<uint8_t> picture = frame();
        specimenA() = std::move(hiddenA);
        specimenB() = std::move(hiddenB);
        return picture;
    }();
    const std::vector<uint8_t> atTheirPlaces = frame();
    specimenA()->x = inX;
    specimenA()->y = inY;
    const std::vector<uint8_t> oneInside = frame();
    specimenA()->x = placeAX;
    specimenA()->y = placeAY;
    const bool glassLeftOut = std::exchange(sprites().glassLeftOut, true);  // no glass
    const std::vector<uint8_t> noGlass = frame();
    sprites().glassLeftOut = glassLeftOut;

    const int specimenAOutside = largestDifference(atTheirPlaces, noSpecimens, placeAX, placeAY, 3.0f);
    const int specimenBOutside =
        largestDifference(atTheirPlaces, noSpecimens, specimenB()->x, specimenB()->y, 3.0f);
    const int specimenInside = largestDifference(oneInside, noSpecimens, inX, inY, 3.0f);
    const int glassOutside = difference(atTheirPlaces, noGlass, 45.0f, 37.5f);
    if (specimenAOutside < 60 || specimenBOutside < 60 || specimenInside < 60 || glassOutside < 24) {
        ADD_FAILURE() << "specimen A outside the view changed up to " << specimenAOutside << ", B "
                      << specimenBOutside << ", A inside " << specimenInside << "; the glass outside "
                      << glassOutside << "; frame in " << saveFramebuffer("handlers_glass_case");
    }
}

}  // namespace
