// The web entry point: the canvas's GL context through emscripten's GLUT, the title
// and instructions screens, the music, and frames driven by the browser's
// requestAnimationFrame (emscripten_set_main_loop), which never sleeps.
//
// The play field is not drawn here yet: the game's drawing uses display lists, user clip
// planes, glDrawPixels and stroke text, none of which WebGL's legacy emulation has. The
// screens are drawn as the desktop's early title draws them, with one textured quad,
// from client vertex arrays.
#include <GL/gl.h>
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdlib>

#include "app/chime_player.h"
#include "app/music_player.h"
#include "scenery/png_loader.h"

namespace {

constexpr int pictureWidth = 1024;  // pixels: the canvas, as the desktop window
constexpr int pictureHeight = 768;
constexpr unsigned char escapeKey = 27;

enum class Screen { Title, Instructions, Ended };
Screen screen = Screen::Title;
bool redraw = true;  // the screen changed since it was last drawn

GLuint titleTexture = 0;         // 0 when the picture failed
GLuint instructionsTexture = 0;

// The picture as a texture, its first row at t = 0; 0 (and one line on stderr, from the
// loader) when it cannot be read.
GLuint loadScreen(const char* file) {
    PngRawInfo raw;
    if (!pngLoadRgba(file, &raw)) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(raw.width), static_cast<GLsizei>(raw.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, raw.data);
    std::free(raw.data);
    return texture;
}

// The whole picture over the whole canvas, opaque; t = 0 (the picture's top row) on top.
void drawScreen(GLuint texture) {
    static const GLfloat corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    static const GLfloat texels[] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    glViewport(0, 0, pictureWidth, pictureHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (texture == 0) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, texels);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

// A still screen is drawn once: the browser keeps showing the canvas until the next draw.
void frame() {
    if (!redraw) return;
    redraw = false;
    if (screen == Screen::Title) drawScreen(titleTexture);
    if (screen == Screen::Instructions) drawScreen(instructionsTexture);
}

void handleMouse(int /*button*/, int state, int /*x*/, int /*y*/) {
    if (state != GLUT_DOWN || screen != Screen::Title) return;
    screen = Screen::Instructions;
    redraw = true;
}

// Escape ends the game, as on the desktop: the loop stops and the page shows its end.
void handleKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key != escapeKey || screen == Screen::Ended) return;
    screen = Screen::Ended;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    // RGBA, double-buffered, with depth and the stencil that will hold the view mask.
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(pictureWidth, pictureHeight);
    if (glutCreateWindow("Plasmoria") == 0) {
        EM_ASM({
            if (Module.onNoWebGL) Module.onNoWebGL();
        });
        return 1;
    }
    glutMouseFunc(handleMouse);
    glutKeyboardFunc(handleKeyboard);
    titleTexture = loadScreen("images/titlescreen.png");
    EM_ASM({
        if (Module.onFirstFrame) requestAnimationFrame(() => Module.onFirstFrame());
    });
    frame();
    instructionsTexture = loadScreen("images/instructions.png");
    MusicPlayer::instance().init();
    MusicPlayer::instance().play("audio/backgroundmusic.mp3");
    ChimePlayer::instance().load("audio/chime.wav");
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
