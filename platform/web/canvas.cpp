// The canvas's context. A page's canvas normally clears every buffer once a frame is
// shown; the view mask in the stencil would then have to be drawn again every frame,
// which costs SwiftShader two full-canvas passes (some 55 of a frame's 100 ms at 100
// cells). Kept, the mask is written once, as on the desktop.
#include "platform/web/canvas.h"

#include <GL/glut.h>
#include <emscripten.h>

bool openCanvas(int width, int height, const char* title) {
    // emscripten's GLUT asks for its own attributes: preserveDrawingBuffer is added to them.
    EM_ASM({
        const canvas = Module.canvas;
        if (canvas.plasmoriaKeepsBuffers) return;
        canvas.plasmoriaKeepsBuffers = true;
        const getContext = canvas.getContext.bind(canvas);
        canvas.getContext = (type, attributes) =>
            getContext(type, Object.assign({}, attributes, {preserveDrawingBuffer: true}));
    });
    // RGBA, double-buffered, with depth and a stencil that holds the view mask.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(width, height);
    return glutCreateWindow(title) != 0;
}
