// Pointer: mouse buttons and position; presses advance the screens, and in play
// hovering picks a cell, a left press takes the cell under it and the drag holds it
// until a button is released.
#include "view/pointer.h"

#include <GL/gl.h>

#include "app/game_state.h"
#include "population/world.h"
#include "view/camera.h"

Pointer& Pointer::instance() {
    static Pointer pointer;
    return pointer;
}

void Pointer::toWorld(double windowX, double windowY) {
    const Camera& camera = Camera::instance();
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

void Pointer::onButton(int button, int state, int x, int y) {
    // The shells report wheel steps and extra buttons as numbers beyond 2; they are not
    // recorded, but still advance the screens and end a drag like any button.
    if (button >= 0 && button < 3) buttons[button] = static_cast<int16_t>(state);

    if (state == pressed && advanceScreen()) return;
    if (gameState != Playing) return;
    if (state == released) {
        population.resetDrag();
        return;
    }
    if (button == leftButton) {
        // The cell under the press is the one taken, not one the pointer rested on
        // while it drifted away; the anchor is the press, so the cell keeps its offset.
        // Over open water nothing is selected, and the drag then does nothing.
        toWorld(x, y);
        population.pick(worldX, worldY);
        population.drag(worldX, worldY);
    }
}

bool Pointer::advanceScreen() {
    if (gameState == Title) {
        gameState = Instructions;
        return true;
    }
    if (gameState == Instructions) {
        gameState = Playing;
        Camera::instance().clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }
    return false;
}

void Pointer::holdDrag() {
    if (gameState == Playing && buttons[leftButton] == pressed) population.drag(worldX, worldY);
}

void Pointer::onMotion(int x, int y) {
    toWorld(x, y);
    if (gameState != Playing) return;
    if (buttons[leftButton] == pressed) {
        population.drag(worldX, worldY);
    } else {
        population.pick(worldX, worldY);
    }
}

void Pointer::onPassiveMotion(int x, int y) {
    toWorld(x, y);
    if (gameState == Playing) population.pick(worldX, worldY);
}
