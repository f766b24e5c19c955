// Camera: the fixed perspective that shows exactly the play field, x -50..50 and
// y 0..75 at z = 0, in a window it asks to keep at the size chosen for the screen
// (1024x768 unless told otherwise) and letterboxes otherwise. Pure arithmetic, no GL:
// the game's rules map the pointer through it; CameraGl loads it into the GL.
#pragma once

#include "render/letterbox.h"

class Camera {
public:
    // The player asked for full screen: the window's size is the screen's, and a new
    // size never asks for the chosen size back.
    bool fullScreen = false;

    // Fits the picture into a window of this size. True when the window should be asked
    // back to the chosen size (windowWidth x windowHeight): the platform carries that out,
    // and usually answers with another new size; a window manager may keep the window as
    // it is (full screen, tiling, a small screen), so the picture is fitted meanwhile.
    bool fit(int width, int height);
    // Where the picture lies in a window of this size, and nothing else.
    void fitInto(int width, int height) { letterbox_ = Letterbox(width, height); }
    // The window size every new size other than it asks for again (WindowFit's choice).
    void setWindowSize(int width, int height);
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }

    int width() const { return width_; }    // pixels of the picture, always 1024
    int height() const { return height_; }  // pixels of the picture, always 768
    const Letterbox& letterbox() const { return letterbox_; }  // the picture within the window
    double halfHeight() const;              // world units visible above the centre at z = 0
    double fov() const { return fov_; }
    double eyeX() const { return eyeX_; }
    double eyeY() const { return eyeY_; }
    double eyeZ() const { return eyeZ_; }
    // Where a world point at z = 0 shows in the picture's pixels (origin top left): the
    // inverse of Pointer::toWorld.
    void toPicture(float worldX, float worldY, double& x, double& y) const;

private:    // The picture is always 1024x768, so a pointer event before the first size maps normally.
    int width_ = 1024;
    int height_ = 768;
    double fov_ = 90.0;      // vertical field of view, degrees
    double eyeX_ = 0.0;      // modelview translation, world units
    double eyeY_ = -37.5;
    double eyeZ_ = -37.5;    // |eyeZ| is the distance from the eye to z = 0
    Letterbox letterbox_;    // from the latest fit; the whole window until the first
    int windowWidth_ = Letterbox::pictureWidth;  // pixels, what new sizes ask for
    int windowHeight_ = Letterbox::pictureHeight;
};
