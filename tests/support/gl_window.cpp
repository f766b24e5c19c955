// Test support: the shared GLUT window and pixel read-back.
#include "support/gl_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
int window = 0;
}

void ensureGlWindow() {
    if (window != 0) {
        glutSetWindow(window);
        return;
    }
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "GL tests need an X display (make test starts Xvfb)";
    int argc = 1;
    char name[] = "gl_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    window = glutCreateWindow("Plasmoria test");
    glutDisplayFunc([] {});
    // Let the window be mapped and sized before anything draws into it.
    for (int i = 0; i < 5; ++i) glutMainLoopEvent();
    glViewport(0, 0, 1024, 768);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}

std::vector<uint8_t> readFramebuffer() {
    std::vector<uint8_t> pixels(1024 * 768 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Rgba pixelAt(const std::vector<uint8_t>& frame, int x, int y) {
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
    const std::filesystem::path dir = PLASMORIA_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    const std::vector<uint8_t> frame = readFramebuffer();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "(could not write " + path + ")";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "(could not write " + path + ")";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, 1024, 768, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 767; row >= 0; --row) {  // GL rows run bottom-up, PNG rows top-down
        png_write_row(png, const_cast<png_bytep>(&frame[static_cast<size_t>(row) * 1024 * 4]));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return path;
}
