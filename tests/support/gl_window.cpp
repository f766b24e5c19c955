// Test support: the shared GLUT window and pixel read-back.
#include "support/gl_window.h"
#include "support/png_writer.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <png.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace {

// Gives the GL tests one shared 1024 by 768 window, and the means to reset drawing state, check
// that it was restored, and read pixels back. ensureGlWindow creates the window on the first call
// and makes it current on later ones, so it has to run before the functions here that call GL.
// Pixels are read from the back buffer, four bytes each, with rows counted from the bottom.
// `window` is the GLUT id, 0 until creation.
int window = 0;

// The GL driver is unloaded at exit with memory still allocated; a sanitizer build's
// leak checker then sees frames of an unknown module that no suppression can name.
// Pinning the driver keeps its frames named, so tests/lsan.supp can leave them out.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (std::strstr(info->dlpi_name, "/dri/") != nullptr) {
                // RTLD_NOLOAD only finds a library that is already loaded, and RTLD_NODELETE keeps
                // it in memory until the process ends, so the returned handle is not needed.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Zero continues the walk over the loaded libraries; any other value would stop it.
            return 0;
        },
        nullptr);
}

}  // namespace

void ensureGlWindow() {
    if (window != 0) {
        glutSetWindow(window);
        return;
    }
    // Without a display glutInit would end the whole process. A failed assertion only returns from
    // this function, leaving `window` at 0.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need an X display (make test starts Xvfb)";
    int argc = 1;
    char name[] = "gl_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    window = glutCreateWindow("Plasmoria test");
    // This has to follow the window's creation, since the driver is loaded along with its GL
    // context.
    keepGlDriverLoaded();
    // freeglut stops with an error if it must redraw a window that has no display callback, so an
    // empty one is set before events are handled.
    glutDisplayFunc([] {});
    // Let the window be mapped and sized before anything draws into it.
    for (int i = 0; i < 5; ++i) glutMainLoopEvent();
    glViewport(0, 0, 1024, 768);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}

void resetDrawingState() {
    glViewport(0, 0, 1024, 768);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_BLEND, GL_ALPHA_TEST, GL_TEXTURE_2D}) {
        glDisable(cap);
    }
}

ModelviewSnapshot ModelviewSnapshot::take() {
    ModelviewSnapshot snapshot;
    snapshot.matrix.resize(16);
    glGetFloatv(GL_MODELVIEW_MATRIX, snapshot.matrix.data());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &snapshot.depth);
    return snapshot;
}

void expectDrawingStateRestored(const ModelviewSnapshot& before) {
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    std::vector<float> colour(4);
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    EXPECT_EQ(colour, (std::vector<float>{1, 1, 1, 1}));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    const ModelviewSnapshot after = ModelviewSnapshot::take();
    EXPECT_EQ(after.depth, before.depth);
    // The comparison is exact, so drawing code should push and pop the matrix; undoing a transform
    // by its inverse can leave rounding errors.
    EXPECT_EQ(after.matrix, before.matrix);
}

std::vector<uint8_t> readFramebuffer() {
    std::vector<uint8_t> pixels(1024 * 768 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Rgba pixelAt(const std::vector<uint8_t>& frame, int x, int y) {
    // y counts from the bottom row, and neither coordinate is range-checked. Pixel (2, 1) starts
    // at byte (1024 + 2) * 4 = 4104.
    const uint8_t* p = &frame[(static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba readPixel(int x, int y) {
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

bool near(const Rgba& a, const Rgba& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string describe(const Rgba& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

std::string saveFramebuffer(const std::string& name) {
    const std::string path = artifactPath(name + ".png");
    const std::vector<uint8_t> frame = readFramebuffer();
    std::vector<uint8_t> rows;  // PNG rows run top-down, GL rows bottom-up
    rows.reserve(frame.size());
    for (int row = 767; row >= 0; --row) {
        const auto begin = frame.begin() + static_cast<std::ptrdiff_t>(row) * 1024 * 4;
        rows.insert(rows.end(), begin, begin + 1024 * 4);
    }
    if (!writePng(path, 1024, 768, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows)) return "(could not write " + path + ")";
    return path;
}
