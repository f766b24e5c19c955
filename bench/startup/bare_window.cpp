// The start-up yardstick: a bare GLUT program that opens the game's window and shows
// one 1024x1024 picture, with nothing else to do. Usage: bare_window PICTURE.png
#include <GL/freeglut.h>
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// Draws one textured square over the whole window and swaps buffers. main sets everything up
// before the loop calls this: the window first, since texture calls need its GL context, then the
// picture decoded and uploaded once. The bound texture stays bound, so drawing needs no handle to
// it.
void display() {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glEnd();
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_window PICTURE.png\n");
        return 2;
    }
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Plasmoria");
    glutPositionWindow(100, 100);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "bare_window: cannot read %s\n", argv[1]);
        return 1;
    }
    image.format = PNG_FORMAT_RGBA;
    // The size follows from image.format, so the format must be set before this: RGBA takes four
    // bytes a pixel, 4194304 for 1024x1024.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width),
                 static_cast<GLsizei>(image.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
