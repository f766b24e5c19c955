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
    // The frame clock at the next event, seconds, and its step from one event to the
    // next: by default longer than a click, so a press and its release are a held drag.
    double now = 0.0;
    double eventGap = 1.0;

    void SetUp() override { camera.fitInto(1024, 768); }

    // Each event as the game consumes it.
    void press(int button, int x, int y) { handle({Input::Event::Kind::Press, button, x, y, 0}); }
    void release(int button, int x, int y) { handle({Input::Event::Kind::Release, button, x, y, 0}); }
    void move(int x, int y) { handle({Input::Event::Kind::Motion, 0, x, y, 0}); }
    void handle(const Input::Event& event) {
        pointer.handle(event, screen, &population, camera, now);
        now += eventGap;
    }
    bool key(int code) { return pointer.handleKey({Input::Event::Kind::Key, 0, 0, 0, code}, screen, &population); }
    bool keyUp(int code) { return pointer.handleKey({Input::Event::Kind::KeyUp, 0, 0, 0, code}, screen, &population); }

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

namespace {

// Play without a held button: a click carries the cell it took until the next press.
class CarryTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        eventGap = 0.05;  // a click's press and release
    }
    // A click on pixel (x, y): the press and its release at the same point.
    void click(int x, int y) {
        press(leftButton, x, y);
        release(leftButton, x, y);
    }
};

TEST_F(CarryTest, AClickCarriesTheCellUntilTheNextPressPutsItDownThere) {
    Cell& cell = addCell(0, 37.5f);
    press(leftButton, 512, 384);
    release(leftButton, 514, 386);
    ASSERT_TRUE(pointer.carrying());
    EXPECT_TRUE(population.holding()) << "carried as a held drag holds it";

    move(512 + 96, 384 - 96);  // no button down: the cell follows all the same
    EXPECT_FLOAT_EQ(cell.x, 9.375f);
    EXPECT_FLOAT_EQ(cell.y, 46.875f);
    cell.x -= 3.0f;  // its own swimming between two frames
    pointer.holdDrag(screen, population);
    EXPECT_FLOAT_EQ(cell.x, 9.375f) << "put back under the pointer each frame";

    press(leftButton, 704, 384);  // world (18.75, 37.5)
    EXPECT_FALSE(pointer.carrying());
    EXPECT_FALSE(population.dragAnchor.has_value());
    EXPECT_FLOAT_EQ(cell.x, 18.75f) << "put down where the press is";
    EXPECT_FLOAT_EQ(cell.y, 37.5f);
    move(760, 300);  // the press that put it down drags nothing
    pointer.holdDrag(screen, population);
    EXPECT_FLOAT_EQ(cell.x, 18.75f);
    release(leftButton, 760, 300);
    EXPECT_FALSE(pointer.carrying()) << "the put-down's release is no click";
    move(100, 100);
    EXPECT_EQ(population.selected, nullptr) << "the hover picks again";
}

struct ClickCase {
    const char* what;
    int dx, dy;      // the release's pixels from the press
    double seconds;  // from the press to the release
    bool onCell;
    bool carried;
};

TEST_F(CarryTest, OnlyAShortStillPressThatTookACellIsAClick) {
    const ClickCase cases[] = {
        {"still and quick", 0, 0, 0.0, true, true},      {"4 pixels, 0.29 s", 4, -4, 0.29, true, true},
        {"5 pixels across", 5, 0, 0.05, true, false},    {"5 pixels down", 0, 5, 0.05, true, false},
        {"0.35 s", 0, 0, 0.35, true, false},             {"on open water", 0, 0, 0.05, false, false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        population.cells.clear();
        population.selected = nullptr;
        population.resetDrag();
        pointer = Pointer();
        addCell(0, 37.5f);
        const int x = c.onCell ? 512 : 100;
        eventGap = c.seconds;
        press(leftButton, x, 384);
        release(leftButton, x + c.dx, 384 + c.dy);
        EXPECT_EQ(pointer.carrying(), c.carried);
        EXPECT_EQ(population.holding(), c.carried);
    }
}

TEST_F(CarryTest, TheRightOrMiddleButtonOrEscapePutsItDownWhereItIsAndTheWheelLeavesIt) {
    Cell& cell = addCell(0, 37.5f);
    for (int button : {rightButton, middleButton, -1}) {
        SCOPED_TRACE(button);
        click(512, 384);
        move(512 + 48, 384);
        ASSERT_TRUE(pointer.carrying());
        press(3, 600, 200);  // a wheel step, pressed and released
        release(3, 600, 200);
        EXPECT_TRUE(pointer.carrying()) << "a wheel step puts nothing down";
        if (button >= 0) {
            press(button, 800, 100);
            release(button, 800, 100);
        } else {
            EXPECT_TRUE(key(KeyList::escape));
        }
        EXPECT_FALSE(pointer.carrying());
        EXPECT_FALSE(population.dragAnchor.has_value());
        EXPECT_FLOAT_EQ(cell.x, 4.6875f) << "put down where it was carried";
        cell.x = 0.0f;
        move(512, 384);
    }
    EXPECT_FALSE(key(KeyList::escape)) << "with nothing carried Escape is not the pointer's";
}

TEST_F(CarryTest, ACarriedCellThatIsGoneEndsTheCarryAndItsDrag) {
    addCell(0, 37.5f);
    click(512, 384);
    ASSERT_TRUE(pointer.carrying());
    population.cells.clear();  // as the population removes a cell: the selection goes with it
    population.selected = nullptr;
    pointer.holdDrag(screen, population, 0.016);
    EXPECT_FALSE(pointer.carrying());
    EXPECT_FALSE(population.dragAnchor.has_value());
    EXPECT_EQ(pointer.applied.back().kind, PlayerOperation::Kind::Release);
    press(leftButton, 100, 100);  // the next press takes a cell, or none, as ever
    EXPECT_EQ(population.selected, nullptr);
}

// Tab's ring starts from the selection (or the lens's middle, x -7.03 world units) and
// goes nearest first; cells outside the lens (x 40) and dying ones are passed over.
TEST_F(CarryTest, TabSelectsTheCellsInTheLensNearestFirstAndShiftTabGoesBack) {
    Cell& a = addCell(0, 37.5f);      // 7.0 from the lens's middle
    Cell& far = addCell(-20, 37.5f);  // 13.0
    addCell(40, 37.5f);               // outside the lens
    Cell& c = addCell(5, 40);         // 12.3
    addCell(-7, 37.5f).dying = true;
    const Cell* order[] = {&a, &c, &far, &a};
    for (const Cell* expected : order) {
        EXPECT_TRUE(key('\t'));
        EXPECT_EQ(population.selected, expected);
    }
    EXPECT_TRUE(key(KeyList::shiftTab));
    EXPECT_EQ(population.selected, &far);
    EXPECT_EQ(pointer.applied.back().kind, PlayerOperation::Kind::Select);
    EXPECT_EQ(pointer.applied.back().cell, 1) << "the replay's operation names the cell's place";

    move(563, 358);  // the hover selects c: the next Tab starts from there
    ASSERT_EQ(population.selected, &c);
    key('\t');
    EXPECT_EQ(population.selected, &a);

    key('\r');  // carried: Tab leaves the selection alone
    key('\t');
    EXPECT_EQ(population.selected, &a);
}

TEST_F(CarryTest, EnterPicksUpTheArrowsMoveItAtASteadyPaceAndEnterPutsItDown) {
    Cell& cell = addCell(0, 37.5f);
    key('\t');
    ASSERT_TRUE(key('\r'));
    ASSERT_TRUE(pointer.carrying());
    pointer.holdDrag(screen, population, 0.5);
    EXPECT_FLOAT_EQ(cell.x, 0.0f) << "taken where it is";

    struct Step {
        int code;
        bool down;
        double seconds;
        float x, y;
    };
    const Step steps[] = {
        {KeyList::arrowRight, true, 0.5, 9.0f, 37.5f},         // 18 world units a second
        {KeyList::arrowUp, true, 0.25, 13.5f, 42.0f},          // both at once
        {KeyList::arrowRight, false, 0.25, 13.5f, 46.5f},      // up alone
        {KeyList::arrowUp, false, 1.0, 13.5f, 46.5f},          // none held: still
        {KeyList::arrowLeft, true, 10.0, -50.0f, 46.5f},       // the field's edge
        {KeyList::arrowLeft, false, 0.1, -50.0f, 46.5f},
        {KeyList::arrowDown, true, 0.5, -50.0f, 37.5f},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(s.down ? key(s.code) : keyUp(s.code));
        pointer.holdDrag(screen, population, s.seconds);
        EXPECT_FLOAT_EQ(cell.x, s.x) << s.code << (s.down ? " down" : " up");
        EXPECT_FLOAT_EQ(cell.y, s.y) << s.code << (s.down ? " down" : " up");
    }
    keyUp(KeyList::arrowDown);

    move(512, 384);  // the pointer takes over from where the cell is, with no jump
    EXPECT_FLOAT_EQ(cell.x, -50.0f);
    move(512 + 96, 384);
    EXPECT_FLOAT_EQ(cell.x, -40.625f);
    EXPECT_TRUE(pointer.carrying());

    EXPECT_TRUE(key('\r'));
    EXPECT_FALSE(pointer.carrying());
    EXPECT_FALSE(population.dragAnchor.has_value());
    pointer.holdDrag(screen, population, 0.5);
    EXPECT_FLOAT_EQ(cell.x, -40.625f);
}

}  // namespace
