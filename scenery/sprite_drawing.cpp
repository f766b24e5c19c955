// The drawing state every blended sprite shares.
#include "scenery/sprite_drawing.h"

#include <GL/gl.h>

// Sets up and undoes fixed-function GL state in begin and end pairs. The blended pair ends by
// switching its state off, whatever the caller had on; the flat pair saves and restores it.
void beginBlendedSprites() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    // Fully transparent texels are discarded here, so they leave depth and stencil untouched too.
    glAlphaFunc(GL_GREATER, 0.0f);
    glMatrixMode(GL_MODELVIEW);
}

void endBlendedSprites() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void beginFlatShapes() {
    // The colour-buffer bit covers the blend function, the line bit any width set in between; the
    // matrix mode is not saved.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
}

void endFlatShapes() {
    glPopAttrib();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void callSprite(int32_t list) { glCallList(static_cast<GLuint>(list)); }

// With both matrices identity, x and y from -1 to 1 span the viewport.
void beginViewportSpace() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// The first pop expects modelview to be the current matrix mode still.
void endViewportSpace() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
