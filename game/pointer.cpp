// Pointer: a window pixel to world units, through the picture's letterbox first so
// that the pointer hits what the letterbox shows, and what each event does.
#include "game/pointer.h"

#include "render/camera.h"
#include "render/key_list.h"
#include "sim/population.h"

void Pointer::toWorld(const Camera& camera, double windowX, double windowY) {
    pixelX = static_cast<int>(windowX);
    pixelY = static_cast<int>(windowY);
    // Into the picture's own pixels first, so the pointer hits what the letterbox shows.
    double x = 0;
    double y = 0;
    camera.letterbox().toPicture(windowX, windowY, x, y);
    const int width = camera.width();
    const int height = camera.height();
    if (x < 0) x = 0;
    if (x > width) x = width;
    if (y < 0) y = 0;
    if (y > height) y = height;
    // Integer halves on purpose: the window's centre pixel is (512, 384).
    const double sx = x - width / 2;
    const double sy = y - height / 2;
    const double tx = sx / (height / 2);
    const double ty = -sy / (height / 2);
    worldX = static_cast<float>(camera.halfHeight() * tx - camera.eyeX());
    worldY = static_cast<float>(camera.halfHeight() * ty - camera.eyeY());
}

void Pointer::handle(const Input::Event& event, GameState screen, Population* population, const Camera& camera,
                     double nowSeconds) {
    using Kind = Input::Event::Kind;
    if (event.kind == Kind::Key || event.kind == Kind::KeyUp || event.kind == Kind::Hidden) return;
    const bool playing = screen == GameState::Playing && population != nullptr;
    if (playing) checkCarried(*population);
    if (event.kind == Kind::Motion) {
        toWorld(camera, event.x, event.y);
        if (!playing) return;
        if (carry.carrying) {
            // The pointer takes over from the arrows where the cell is: anchored afresh,
            // so the cell does not jump to the pointer's old offset.
            if (carry.byKeys) {
                release(*population);
                carry.pickUp(false);
            }
            drag(*population);
        } else if (carry.putDownHeld && leftDown()) {
            // The press that put a cell down drags nothing, not even the cell it let go of.
        } else if (leftDown()) {
            drag(*population);
        } else {
            pick(*population);
        }
        return;
    }
    const bool pressed = event.kind == Kind::Press;
    // Wheel steps and extra buttons are not recorded, but still end a drag like any button.
    if (event.button >= 0 && event.button < Input::buttonCount) down[event.button] = pressed;
    if (!playing) return;
    if (carry.carrying) {
        // A carried cell is put down by a press, not by a release; wheel steps leave it.
        if (!pressed || event.button >= Input::buttonCount) return;
        if (event.button == Input::leftButton) {
            // Put down where the press is, as a held drag would leave it there.
            toWorld(camera, event.x, event.y);
            if (!carry.byKeys) drag(*population);
            carry.putDownHeld = true;
        }
        putDown(*population);
        return;
    }
    if (!pressed) {
        if (event.button == Input::leftButton) carry.putDownHeld = false;
        // A click keeps the cell it took: carried until the next press.
        if (event.button == Input::leftButton && population->holding() && carry.clicked(event.x, event.y, nowSeconds)) {
            carry.pickUp(false);
            return;
        }
        release(*population);
        return;
    }
    if (event.button == Input::leftButton) {
        // The cell under the press is the one taken, not one the pointer rested on while
        // it drifted away; the anchor is the press, so the cell keeps its offset. Over
        // open water nothing is selected, and the drag then does nothing.
        toWorld(camera, event.x, event.y);
        pick(*population);
        drag(*population);
        carry.pressed(event.x, event.y, nowSeconds, population->holding());
    }
}

bool Pointer::handleKey(const Input::Event& event, GameState screen, Population* population) {
    using Kind = Input::Event::Kind;
    if (event.kind != Kind::Key && event.kind != Kind::KeyUp) return false;
    if (screen != GameState::Playing || population == nullptr) return false;
    const bool keyDown = event.kind == Kind::Key;
    // The arrows are followed while held, whether or not a cell is carried yet.
    if (carry.arrow(event.key, keyDown)) return true;
    if (!keyDown) return false;
    checkCarried(*population);
    if (KeyList::select.pressedBy(event.key)) {
        if (carry.carrying) return true;
        const int32_t index = keySelection.next(*population, event.key == KeyList::shiftTab);
        if (index < 0) return true;
        population->selected = population->cells[static_cast<size_t>(index)].get();
        PlayerOperation op;
        op.kind = PlayerOperation::Kind::Select;
        op.cell = index;
        applied.push_back(op);
        return true;
    }
    if (KeyList::carry.pressedBy(event.key)) {
        if (carry.carrying) {
            putDown(*population);
            return true;
        }
        const Cell* cell = population->selected;
        if (cell == nullptr || leftDown()) return true;
        // Taken where it is: the drag's point is the cell's middle, which the arrows move.
        worldX = cell->x;
        worldY = cell->y;
        pixelX = -1;
        pixelY = -1;
        if (population->dragAnchor) release(*population);
        drag(*population);
        carry.pickUp(true);
        return true;
    }
    if (KeyList::quit.pressedBy(event.key) && carry.carrying) {
        putDown(*population);
        return true;
    }
    return false;
}

void Pointer::holdDrag(GameState screen, Population& population, double seconds) {
    if (screen != GameState::Playing) return;
    checkCarried(population);
    if (carry.carrying) {
        if (carry.steering()) {
            carry.steer(seconds, worldX, worldY);
            // A point no pixel was mapped to: kept by a replay as the point itself.
            pixelX = -1;
            pixelY = -1;
            carry.byKeys = true;
        }
        drag(population);
        return;
    }
    if (leftDown() && !carry.putDownHeld) drag(population);
}

void Pointer::putDown(Population& population) {
    carry.putDown();
    release(population);
}

void Pointer::checkCarried(Population& population) {
    if (!carry.carrying || population.holding()) return;
    putDown(population);
}

void Pointer::pick(Population& population) {
    const Cell* before = population.selected;
    population.pick(worldX, worldY);
    if (population.selected == before) return;
    PlayerOperation op;
    op.kind = PlayerOperation::Kind::Select;
    for (int32_t i = 0; i < population.size(); ++i) {
        if (population.cells[static_cast<size_t>(i)].get() == population.selected) op.cell = i;
    }
    applied.push_back(op);
}

void Pointer::drag(Population& population) {
    if (population.selected == nullptr) return;
    population.drag(worldX, worldY);
    PlayerOperation op;
    op.kind = PlayerOperation::Kind::Drag;
    op.worldX = worldX;
    op.worldY = worldY;
    op.pixelX = pixelX;
    op.pixelY = pixelY;
    applied.push_back(op);
}

void Pointer::release(Population& population) {
    if (!population.dragAnchor) return;
    population.resetDrag();
    PlayerOperation op;
    op.kind = PlayerOperation::Kind::Release;
    applied.push_back(op);
}
