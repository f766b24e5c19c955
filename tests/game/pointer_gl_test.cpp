// The pointer: window pixels to world units, the button table and the screen changes.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/game_state.h"
#include "sim/world.h"
#include "support/gl_window.h"
#include "render/camera.h"
#include "game/pointer.h"

namespace {

constexpr int down = GLUT_DOWN;
constexpr int up = GLUT_UP;

class PointerTest : public ::testing::Test {
protected:
    Pointer& pointer = Pointer::instance();

    void SetUp() override {
        ensureGlWindow();
        Camera::instance().reshape(1024, 768);
        for (int16_t& b : pointer.buttons) b = up;
        population.cells.clear();
        population.selected = nullptr;
        population.resetDrag();
        gameState = Playing;
    }
    void TearDown() override {
        population.cells.clear();
        population.selected = nullptr;
    }

    // A grown cell at a world position, appended to the population.
    Cell& addCell(float x, float y) {
        population.cells.push_back(std::make_unique<Cell>());
        Cell& cell = *population.cells.back();
        cell.x = x;
        cell.y = y;
        return cell;
    }
};

struct MappingCase {
    double px, py;
    float wx, wy;
};

TEST_F(PointerTest, MapsWindowPixelsToWorldUnitsClampedToTheWindow) {
    const MappingCase cases[] = {
        {0, 0, -50, 75},      {1024, 768, 50, 0},    {512, 384, 0, 37.5f},
        {1024, 0, 50, 75},    {0, 768, -50, 0},      {896, 192, 37.5f, 56.25f},
        {-40, 900, -50, 0},   {5000, -3, 50, 75},    // dragged outside the window
    };
    for (const MappingCase& c : cases) {
        pointer.toWorld(c.px, c.py);
        // The half height is 37.5 × tan 45°, a hair below 37.5 in doubles.
        EXPECT_NEAR(pointer.worldX, c.wx, 1e-5) << "pixel (" << c.px << ", " << c.py << ")";
        EXPECT_NEAR(pointer.worldY, c.wy, 1e-5) << "pixel (" << c.px << ", " << c.py << ")";
    }
}

TEST_F(PointerTest, ThePictureSpotOfAWorldPointIsWhereThePointerMapsBackToIt) {
    // Camera::toPicture, which the tests' reports of where cells are drawn use.
    const double pixels[][2] = {{0, 0}, {512, 384}, {896, 192}, {300.5, 611.25}, {1024, 768}};
    for (const auto& p : pixels) {
        pointer.toWorld(p[0], p[1]);
        double x = 0;
        double y = 0;
        Camera::instance().toPicture(pointer.worldX, pointer.worldY, x, y);
        EXPECT_NEAR(x, p[0], 1e-3) << "pixel (" << p[0] << ", " << p[1] << ")";
        EXPECT_NEAR(y, p[1], 1e-3) << "pixel (" << p[0] << ", " << p[1] << ")";
    }
}

struct WindowMappingCase {
    int width, height;  // the window's size as the window manager keeps it
    MappingCase point;
};

TEST_F(PointerTest, InAWindowOfAnotherSizeMapsThroughTheLetterbox) {
    const WindowMappingCase cases[] = {
        // 1280x1024: the picture is 1280x960 between bars of 32 rows.
        {1280, 1024, {0, 32, -50, 75}},       {1280, 1024, {1280, 992, 50, 0}},
        {1280, 1024, {640, 512, 0, 37.5f}},   {1280, 1024, {1120, 272, 37.5f, 56.25f}},
        {1280, 1024, {640, 5, 0, 75}},        {1280, 1024, {-9, 1020, -50, 0}},  // over the bars: the edges
        // 800x600: the whole window, scaled down.
        {800, 600, {0, 0, -50, 75}},          {800, 600, {400, 300, 0, 37.5f}},
        {800, 600, {700, 150, 37.5f, 56.25f}},
        // 1920x1080: the picture is 1440x1080 between bars of 240 columns.
        {1920, 1080, {240, 0, -50, 75}},      {1920, 1080, {960, 540, 0, 37.5f}},
        {1920, 1080, {1680, 1080, 50, 0}},    {1920, 1080, {100, 540, -50, 37.5f}},
        {1920, 1080, {1900, 1200, 50, 0}},
        // Very narrow and tall: a 300x225 picture between bars of 288 rows.
        {300, 801, {150, 400.5, 0, 37.5f}},   {300, 801, {0, 288, -50, 75}},
        {300, 801, {300, 800, 50, 0}},
    };
    for (const WindowMappingCase& c : cases) {
        Camera::instance().reshape(c.width, c.height);
        pointer.toWorld(c.point.px, c.point.py);
        EXPECT_NEAR(pointer.worldX, c.point.wx, 1e-4) << c.width << "x" << c.height << " pixel (" << c.point.px
                                                      << ", " << c.point.py << ")";
        EXPECT_NEAR(pointer.worldY, c.point.wy, 1e-4) << c.width << "x" << c.height << " pixel (" << c.point.px
                                                      << ", " << c.point.py << ")";
    }
    Camera::instance().reshape(1024, 768);
}

TEST_F(PointerTest, InAFullscreenWindowAHoverAndDragHitTheCellWhereItIsDrawn) {
    Camera::instance().reshape(1920, 1080);
    Cell& cell = addCell(25, 18.75f);  // drawn at window pixel (1320, 810)
    pointer.onPassiveMotion(1320, 810);
    ASSERT_EQ(population.selected, &cell);
    pointer.onButton(GLUT_LEFT_BUTTON, down, 1320, 810);
    pointer.onMotion(1320, 810);
    pointer.onMotion(1320 - 270, 810 - 135);  // 270 window pixels are 18.75 world units here
    EXPECT_FLOAT_EQ(cell.x, 6.25f);
    EXPECT_FLOAT_EQ(cell.y, 28.125f);
    pointer.onButton(GLUT_LEFT_BUTTON, up, 0, 0);
    Camera::instance().reshape(1024, 768);
}

TEST_F(PointerTest, PressesAdvanceTheScreensAndAreRecorded) {
    gameState = Title;
    pointer.onButton(GLUT_RIGHT_BUTTON, down, 10, 10);
    EXPECT_EQ(gameState, Instructions);
    EXPECT_EQ(pointer.buttons[GLUT_RIGHT_BUTTON], down);

    pointer.onButton(GLUT_RIGHT_BUTTON, up, 10, 10);  // releases never change the screen
    EXPECT_EQ(gameState, Instructions);

    // Entering play clears the window at once.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(1, 1, 1, 1);
    pointer.onButton(GLUT_LEFT_BUTTON, down, 10, 10);
    EXPECT_EQ(gameState, Playing);
    EXPECT_EQ(pointer.buttons[GLUT_LEFT_BUTTON], down);
    const Rgba pixel = readPixel(100, 100);
    EXPECT_TRUE(near(pixel, {255, 255, 255, 255})) << describe(pixel) << ", saved " << saveFramebuffer("pointer_clear");

    pointer.onButton(GLUT_MIDDLE_BUTTON, down, 10, 10);  // play is final
    EXPECT_EQ(gameState, Playing);
}

TEST_F(PointerTest, ButtonsBeyondTheThreeAreNotRecordedButStillAct) {
    gameState = Title;
    pointer.onButton(3, down, 0, 0);  // a wheel step
    EXPECT_EQ(gameState, Instructions);
    pointer.onButton(-1, down, 0, 0);
    EXPECT_EQ(gameState, Playing);
    for (int16_t b : pointer.buttons) EXPECT_EQ(b, up);

    addCell(0, 37.5f);
    pointer.onPassiveMotion(512, 384);
    pointer.buttons[GLUT_LEFT_BUTTON] = down;
    pointer.onMotion(520, 384);
    ASSERT_NE(population.dragPointerX, -1000.0f);
    pointer.onButton(7, up, 0, 0);
    EXPECT_EQ(population.dragPointerX, -1000.0f);
}

TEST_F(PointerTest, HoverPicksAndTheLeftButtonAloneDrags) {
    Cell& cell = addCell(0, 37.5f);
    pointer.onPassiveMotion(512, 384);  // world (0, 37.5)
    ASSERT_EQ(population.selected, &cell);

    // Middle or right held: motion picks, and here it moves off the cell.
    for (int button : {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}) {
        pointer.onPassiveMotion(512, 384);
        pointer.onButton(button, down, 512, 384);
        pointer.onMotion(700, 100);
        EXPECT_EQ(population.selected, nullptr) << "button " << button;
        EXPECT_FLOAT_EQ(cell.x, 0) << "button " << button;
        pointer.onButton(button, up, 700, 100);
    }

    // Left and right held: the left button decides, so the cell is dragged.
    pointer.onPassiveMotion(512, 384);
    pointer.onButton(GLUT_LEFT_BUTTON, down, 512, 384);
    pointer.onButton(GLUT_RIGHT_BUTTON, down, 512, 384);
    pointer.onMotion(512, 384);  // the first drag anchors
    pointer.onMotion(512 + 96, 384 - 96);  // 9.375 world units right and up
    EXPECT_EQ(population.selected, &cell);
    EXPECT_FLOAT_EQ(cell.x, 9.375f);
    EXPECT_FLOAT_EQ(cell.y, 46.875f);

    // Releasing any button ends the drag.
    pointer.onButton(GLUT_RIGHT_BUTTON, up, 0, 0);
    EXPECT_EQ(population.dragPointerX, -1000.0f);
    EXPECT_EQ(population.dragCellX, -1000.0f);
}

TEST_F(PointerTest, OutsidePlayMotionOnlyTracksThePosition) {
    Cell& cell = addCell(0, 37.5f);
    for (GameState screen : {Title, Instructions}) {
        gameState = screen;
        pointer.onPassiveMotion(512, 384);
        pointer.buttons[GLUT_LEFT_BUTTON] = down;
        pointer.onMotion(600, 300);
        pointer.buttons[GLUT_LEFT_BUTTON] = up;
        EXPECT_EQ(population.selected, nullptr);
        EXPECT_FLOAT_EQ(cell.x, 0);
        EXPECT_FLOAT_EQ(pointer.worldX, 37.5f * 88 / 384);
    }
}

// The press picks at its own position and anchors the drag there, whatever the hover
// selected before; only the left button does; over open water it takes nothing.
TEST_F(PointerTest, ALeftPressTakesTheCellUnderItAndAnchorsAtThePress) {
    Cell& near = addCell(0, 37.5f);
    Cell& far = addCell(-20, 37.5f);
    pointer.onPassiveMotion(512 - 205, 384);  // the hover selects the far cell
    ASSERT_EQ(population.selected, &far);

    pointer.onButton(GLUT_RIGHT_BUTTON, down, 512 + 20, 384);
    EXPECT_EQ(population.selected, &far) << "the right button takes nothing";
    pointer.onButton(GLUT_RIGHT_BUTTON, up, 512 + 20, 384);

    pointer.onButton(GLUT_LEFT_BUTTON, down, 512 + 20, 384);  // world (1.953125, 37.5)
    EXPECT_EQ(population.selected, &near);
    EXPECT_FLOAT_EQ(population.dragPointerX, 1.953125f);
    EXPECT_FLOAT_EQ(population.dragPointerY, 37.5f);
    EXPECT_EQ(population.dragCellX, 0.0f);
    EXPECT_EQ(near.x, 0.0f) << "the press does not move the cell";
    EXPECT_EQ(far.x, -20.0f);
    pointer.onButton(GLUT_LEFT_BUTTON, up, 512 + 20, 384);
    EXPECT_EQ(population.selected, &near) << "a release keeps the selection";
    EXPECT_EQ(population.dragPointerX, -1000.0f);

    pointer.onButton(GLUT_LEFT_BUTTON, down, 100, 100);  // open water
    EXPECT_EQ(population.selected, nullptr);
    EXPECT_EQ(population.dragPointerX, -1000.0f);
    pointer.holdDrag();
    EXPECT_EQ(near.x, 0.0f);
    EXPECT_EQ(far.x, -20.0f);
    pointer.onButton(GLUT_LEFT_BUTTON, up, 100, 100);
}

// Once a frame the held drag is applied again at the pointer's last position: whatever
// the cell did by itself in between is undone; with the left button up, nothing happens.
TEST_F(PointerTest, AHeldDragPutsTheCellBackEveryFrame) {
    Cell& cell = addCell(0, 37.5f);
    pointer.onButton(GLUT_LEFT_BUTTON, down, 512 + 10, 384);
    pointer.onMotion(512 + 10 + 96, 384 - 96);  // 9.375 world units right and up
    EXPECT_FLOAT_EQ(cell.x, 9.375f);
    cell.x -= 3.0f;  // its own swimming between two frames
    cell.y += 1.0f;
    pointer.holdDrag();
    EXPECT_FLOAT_EQ(cell.x, 9.375f);
    EXPECT_FLOAT_EQ(cell.y, 46.875f);

    gameState = Title;  // outside play nothing is dragged
    cell.x = 5.0f;
    pointer.holdDrag();
    EXPECT_EQ(cell.x, 5.0f);
    gameState = Playing;

    pointer.onButton(GLUT_LEFT_BUTTON, up, 0, 0);
    pointer.holdDrag();
    EXPECT_EQ(cell.x, 5.0f) << "released: the cell is its own again";
}

}  // namespace
