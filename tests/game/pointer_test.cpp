// The pointer: window pixels to world units, the buttons it has seen and what each
// event does on each screen. Plain arithmetic: no window.
#include "game/pointer.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/game_state.h"
#include "render/camera.h"
#include "sim/population.h"

namespace {

// The buttons as every platform numbers them.
constexpr int leftButton = 0;
constexpr int middleButton = 1;
constexpr int rightButton = 2;

class PointerTest : public ::testing::Test {
protected:
    Camera camera;
    Population population;
    GameState screen = GameState::Playing;
    Pointer pointer;

    void SetUp() override { camera.fitInto(1024, 768); }

    // Each event as the game consumes it.
    void press(int button, int x, int y) { handle({Input::Event::Kind::Press, button, x, y, 0}); }
    void release(int button, int x, int y) { handle({Input::Event::Kind::Release, button, x, y, 0}); }
    void move(int x, int y) { handle({Input::Event::Kind::Motion, 0, x, y, 0}); }
    void handle(const Input::Event& event) { pointer.handle(event, screen, &population, camera); }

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
        pointer.toWorld(camera, c.px, c.py);
        // The half height is 37.5 × tan 45°, a hair below 37.5 in doubles.
        EXPECT_NEAR(pointer.worldX, c.wx, 1e-5) << "pixel (" << c.px << ", " << c.py << ")";
        EXPECT_NEAR(pointer.worldY, c.wy, 1e-5) << "pixel (" << c.px << ", " << c.py << ")";
    }
}

TEST_F(PointerTest, ThePictureSpotOfAWorldPointIsWhereThePointerMapsBackToIt) {
    // Camera::toPicture, which the tests' reports of where cells are drawn use.
    const double pixels[][2] = {{0, 0}, {512, 384}, {896, 192}, {300.5, 611.25}, {1024, 768}};
    for (const auto& p : pixels) {
        pointer.toWorld(camera, p[0], p[1]);
        double x = 0;
        double y = 0;
        camera.toPicture(pointer.worldX, pointer.worldY, x, y);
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
        camera.fitInto(c.width, c.height);
        pointer.toWorld(camera, c.point.px, c.point.py);
        EXPECT_NEAR(pointer.worldX, c.point.wx, 1e-4) << c.width << "x" << c.height << " pixel (" << c.point.px
                                                      << ", " << c.point.py << ")";
        EXPECT_NEAR(pointer.worldY, c.point.wy, 1e-4) << c.width << "x" << c.height << " pixel (" << c.point.px
                                                      << ", " << c.point.py << ")";
    }
    camera.fitInto(1024, 768);
}

TEST_F(PointerTest, InAFullscreenWindowAHoverAndDragHitTheCellWhereItIsDrawn) {
    camera.fitInto(1920, 1080);
    Cell& cell = addCell(25, 18.75f);  // drawn at window pixel (1320, 810)
    move(1320, 810);
    ASSERT_EQ(population.selected, &cell);
    press(leftButton, 1320, 810);
    move(1320, 810);
    move(1320 - 270, 810 - 135);  // 270 window pixels are 18.75 world units here
    EXPECT_FLOAT_EQ(cell.x, 6.25f);
    EXPECT_FLOAT_EQ(cell.y, 28.125f);
    release(leftButton, 0, 0);
    camera.fitInto(1024, 768);
}

TEST_F(PointerTest, PressesAreRecordedOnEveryScreenAndTakeNothingOutsidePlay) {
    Cell& cell = addCell(0, 37.5f);
    for (GameState shown : {GameState::Title, GameState::Instructions}) {
        screen = shown;
        press(leftButton, 512, 384);
        EXPECT_TRUE(pointer.down[leftButton]);
        EXPECT_EQ(population.selected, nullptr) << "a press outside play takes no cell";
        release(leftButton, 512, 384);
        EXPECT_FALSE(pointer.down[leftButton]);
    }
    screen = GameState::Playing;
    press(leftButton, 512, 384);
    EXPECT_EQ(population.selected, &cell);
    EXPECT_TRUE(pointer.down[leftButton]);
}

TEST_F(PointerTest, ButtonsBeyondTheThreeAreNotRecordedButStillAct) {
    press(3, 0, 0);  // a wheel step
    press(-1, 0, 0);
    for (bool held : pointer.down) EXPECT_FALSE(held);

    addCell(0, 37.5f);
    move(512, 384);
    pointer.down[leftButton] = true;
    move(520, 384);
    ASSERT_TRUE(population.dragAnchor.has_value());
    release(7, 0, 0);
    EXPECT_FALSE(population.dragAnchor.has_value());
}

TEST_F(PointerTest, HoverPicksAndTheLeftButtonAloneDrags) {
    Cell& cell = addCell(0, 37.5f);
    move(512, 384);  // world (0, 37.5)
    ASSERT_EQ(population.selected, &cell);

    // Middle or right held: motion picks, and here it moves off the cell.
    for (int button : {middleButton, rightButton}) {
        move(512, 384);
        press(button, 512, 384);
        move(700, 100);
        EXPECT_EQ(population.selected, nullptr) << "button " << button;
        EXPECT_FLOAT_EQ(cell.x, 0) << "button " << button;
        release(button, 700, 100);
    }

    // Left and right held: the left button decides, so the cell is dragged.
    move(512, 384);
    press(leftButton, 512, 384);
    press(rightButton, 512, 384);
    move(512, 384);  // the first drag anchors
    move(512 + 96, 384 - 96);  // 9.375 world units right and up
    EXPECT_EQ(population.selected, &cell);
    EXPECT_FLOAT_EQ(cell.x, 9.375f);
    EXPECT_FLOAT_EQ(cell.y, 46.875f);

    // Releasing any button ends the drag.
    release(rightButton, 0, 0);
    EXPECT_FALSE(population.dragAnchor.has_value());
}

TEST_F(PointerTest, OutsidePlayMotionOnlyTracksThePosition) {
    Cell& cell = addCell(0, 37.5f);
    for (GameState shown : {GameState::Title, GameState::Instructions}) {
        screen = shown;
        move(512, 384);
        pointer.down[leftButton] = true;
        move(600, 300);
        pointer.down[leftButton] = false;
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
    move(512 - 205, 384);  // the hover selects the far cell
    ASSERT_EQ(population.selected, &far);

    press(rightButton, 512 + 20, 384);
    EXPECT_EQ(population.selected, &far) << "the right button takes nothing";
    release(rightButton, 512 + 20, 384);

    press(leftButton, 512 + 20, 384);  // world (1.953125, 37.5)
    EXPECT_EQ(population.selected, &near);
    EXPECT_FLOAT_EQ(population.dragAnchor->pointerX, 1.953125f);
    EXPECT_FLOAT_EQ(population.dragAnchor->pointerY, 37.5f);
    EXPECT_EQ(population.dragAnchor->cellX, 0.0f);
    EXPECT_EQ(near.x, 0.0f) << "the press does not move the cell";
    EXPECT_EQ(far.x, -20.0f);
    release(leftButton, 512 + 20, 384);
    EXPECT_EQ(population.selected, &near) << "a release keeps the selection";
    EXPECT_FALSE(population.dragAnchor.has_value());

    press(leftButton, 100, 100);  // open water
    EXPECT_EQ(population.selected, nullptr);
    EXPECT_FALSE(population.dragAnchor.has_value());
    pointer.holdDrag(screen, population);
    EXPECT_EQ(near.x, 0.0f);
    EXPECT_EQ(far.x, -20.0f);
    release(leftButton, 100, 100);
}

// Once a frame the held drag is applied again at the pointer's last position: whatever
// the cell did by itself in between is undone; with the left button up, nothing happens.
TEST_F(PointerTest, AHeldDragPutsTheCellBackEveryFrame) {
    Cell& cell = addCell(0, 37.5f);
    press(leftButton, 512 + 10, 384);
    move(512 + 10 + 96, 384 - 96);  // 9.375 world units right and up
    EXPECT_FLOAT_EQ(cell.x, 9.375f);
    cell.x -= 3.0f;  // its own swimming between two frames
    cell.y += 1.0f;
    pointer.holdDrag(screen, population);
    EXPECT_FLOAT_EQ(cell.x, 9.375f);
    EXPECT_FLOAT_EQ(cell.y, 46.875f);

    screen = GameState::Title;  // outside play nothing is dragged
    cell.x = 5.0f;
    pointer.holdDrag(screen, population);
    EXPECT_EQ(cell.x, 5.0f);
    screen = GameState::Playing;

    release(leftButton, 0, 0);
    pointer.holdDrag(screen, population);
    EXPECT_EQ(cell.x, 5.0f) << "released: the cell is its own again";
}

}  // namespace

namespace {

// What the pointer tells the replay: only the operations that changed the population,
// in order; a hover over the selected cell, a drag over open water and a release
// without a drag change nothing and are left out.
TEST_F(PointerTest, KeepsOnlyTheOperationsThatChangedThePopulation) {
    using Kind = PlayerOperation::Kind;
    addCell(0.0f, 37.5f);  // under pixel (512, 384)
    addCell(20.0f, 37.5f);
    move(100, 100);   // open water, nothing selected before: no change
    move(512, 384);   // selects cell 0
    move(513, 384);   // still cell 0
    press(leftButton, 513, 384);  // the same pick, and the drag's start
    move(520, 390);   // dragged
    pointer.holdDrag(screen, population);  // held where it is
    release(leftButton, 520, 390);
    release(leftButton, 520, 390);  // no drag left to let go
    population.selected = nullptr;
    press(leftButton, 100, 100);  // nothing under it: no pick change, no drag
    move(110, 100);
    struct Expected {
        Kind kind;
        int32_t cell;
        int pixelX;
        int pixelY;
    };
    const Expected expected[] = {{Kind::Select, 0, 0, 0},    {Kind::Drag, -1, 513, 384}, {Kind::Drag, -1, 520, 390},
                                 {Kind::Drag, -1, 520, 390}, {Kind::Release, -1, 0, 0}};
    ASSERT_EQ(pointer.applied.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const PlayerOperation& op = pointer.applied[i];
        EXPECT_EQ(op.kind, expected[i].kind);
        if (op.kind == Kind::Select) {
            EXPECT_EQ(op.cell, expected[i].cell);
        }
        if (op.kind != Kind::Drag) continue;
        EXPECT_EQ(op.pixelX, expected[i].pixelX);
        EXPECT_EQ(op.pixelY, expected[i].pixelY);
        Pointer mapped;
        mapped.toWorld(camera, op.pixelX, op.pixelY);
        EXPECT_EQ(op.worldX, mapped.worldX);
        EXPECT_EQ(op.worldY, mapped.worldY);
    }
}

}  // namespace
