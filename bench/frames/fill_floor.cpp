// The floor under the frame-rate comparison, desktop side: a bare GLUT program with no
// game code that clears a 1024 x 768 window and blends QUADS textured quads over all of
// it every frame, as fast as it can. fill_floor.html is the same drawing in a bare WebGL
// page; their ratio is what a browser's rasterizer and presentation cost by themselves.
// Four quads fill about as much as the play field at 100 cells.
// Usage: fill_floor QUADS SECONDS; prints "fill floor, QUADS quads: FPS frames/s".
#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int warmUpFrames = 10;

void nothingToDisplay() {}

void drawFrame(int quads) {
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 0.9f);
    for (int i = 0; i < quads; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(-1.0f, -1.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(1.0f, -1.0f);
        glTexCoord2f(0.0f, 0.75f);
        glVertex2f(-1.0f, 1.0f);
        glTexCoord2f(1.0f, 0.75f);
        glVertex2f(1.0f, 1.0f);
        glEnd();
    }
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const int quads = argc > 1 ? std::atoi(argv[1]) : 4;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 4.0;
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    if (glutCreateWindow("Plasmoria fill floor") == 0) {
        std::fprintf(stderr, "fill_floor: no GL window\n");
        return 1;
    }
    glutDisplayFunc(nothingToDisplay);
    // The same texels as the page's: a pattern with alpha from 128 to 255.
    std::vector<unsigned char> texels(1024 * 1024 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>(i % 4 == 3 ? 128 + (i * 37) % 128 : (i * 37) % 256);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    int frames = 0;
    Clock::time_point start;
    for (;;) {
        drawFrame(quads);
        glutMainLoopEvent();
        if (++frames == warmUpFrames) start = Clock::now();
        if (frames <= warmUpFrames) continue;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed >= seconds) {
            std::printf("fill floor, %d quads: %.2f frames/s\n", quads, (frames - warmUpFrames) / elapsed);
            return 0;
        }
    }
}
