// Pointer: a window pixel to world units, through the picture's letterbox first so
// that the pointer hits what the letterbox shows, and what each event does.
#include "game/pointer.h"

#include "render/camera.h"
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

void Pointer::handle(const Input::Event& event, GameState screen, Population* population, const Camera& camera) {
    using Kind = Input::Event::Kind;
    if (event.kind == Kind::Key || event.kind == Kind::Hidden) return;
    if (event.kind == Kind::Motion) {
        toWorld(camera, event.x, event.y);
        if (screen != GameState::Playing || population == nullptr) return;
        if (leftDown()) {
            drag(*population);
        } else {
            pick(*population);
        }
        return;
    }
    const bool pressed = event.kind == Kind::Press;
    // Wheel steps and extra buttons are not recorded, but still end a drag like any button.
    if (event.button >= 0 && event.button < Input::buttonCount) down[event.button] = pressed;
    if (screen != GameState::Playing || population == nullptr) return;
    if (!pressed) {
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
    }
}

void Pointer::holdDrag(GameState screen, Population& population) {
    if (screen == GameState::Playing && leftDown()) drag(population);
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
