// The view mask: a grey PNG kept in memory and copied into the stencil buffer, one
// byte a picture pixel, stretched with the letterbox when the window has another size.
#include "app/view_mask.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "scenery/png_loader.h"
#include "scenery/sprite_drawing.h"
#include "scenery/view_region.h"
#include "view/camera.h"

ViewMask& ViewMask::instance() {
    static ViewMask mask;
    return mask;
}

bool ViewMask::load(const char* file) {
    PngRawInfo raw;
    const bool loaded = pngLoadRaw(file, &raw);
    // Anything but exactly one byte a picture pixel would be read past its end.
    const bool usable = loaded && raw.data != nullptr && raw.width == viewMaskWidth &&
                        raw.height == viewMaskHeight && raw.components == 1 && raw.depth == 8;
    const size_t size = static_cast<size_t>(viewMaskWidth) * viewMaskHeight;
    if (usable) {
        pixels_.assign(raw.data, raw.data + size);
    } else {
        // A file the loader refused is named by the loader already: one line a file.
        if (loaded) {
            std::fprintf(stderr,
                         "plasmoria: %s is %ux%u with %u samples of %u bits a pixel, not 1024x768 "
                         "8-bit grey; the whole window is the view\n",
                         file, raw.width, raw.height, raw.components, raw.depth);
        }
        pixels_.assign(size, 1);
    }
    std::free(raw.data);
    // The probe pixel: the inside pixel nearest the middle of the picture's middle row, or
    // failing that the first inside pixel of all.
    probeX_ = probeY_ = -1;
    for (int x = 0; x < viewMaskWidth / 2 && probeX_ < 0; ++x) {
        for (int side : {viewMaskWidth / 2 + x, viewMaskWidth / 2 - 1 - x}) {
            if (probeX_ < 0 && (pixels_[static_cast<size_t>(viewMaskHeight / 2) * viewMaskWidth + side] & 1) != 0) {
                probeX_ = side;
                probeY_ = viewMaskHeight / 2;
            }
        }
    }
    for (size_t i = 0; i < pixels_.size() && probeX_ < 0; ++i) {
        if ((pixels_[i] & 1) != 0) {
            probeX_ = static_cast<int>(i % viewMaskWidth);
            probeY_ = static_cast<int>(i / viewMaskWidth);
        }
    }
    // Drawing leaves out what this mask will hide.
    ViewRegion::instance().learnMask(pixels_.data(), viewMaskWidth, viewMaskHeight);
    return usable;
}

void ViewMask::write(const Letterbox& letterbox) const {
    if (pixels_.empty()) return;
    glPushAttrib(GL_VIEWPORT_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    beginViewportSpace();
    // With identity matrices (-1, -1) is the viewport's lower-left corner, so the
    // raster position lands on the picture's corner without GL 1.4's glWindowPos.
    glViewport(letterbox.left(), letterbox.bottom(), letterbox.width(), letterbox.height());
    glRasterPos2f(-1, -1);
    glPixelZoom(static_cast<float>(letterbox.scaleX()), static_cast<float>(letterbox.scaleY()));
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(viewMaskWidth, viewMaskHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, pixels_.data());
    endViewportSpace();
    glPopClientAttrib();
    glPopAttrib();
}

void ViewMask::writeIfDue(const Letterbox& letterbox) {
    if (!dueAtNextFrame_) return;
    dueAtNextFrame_ = false;
    write(letterbox);
}

void ViewMask::restoreIfLost(const Letterbox& letterbox) {
    if (pixels_.empty() || probeX_ < 0) return;
    // The middle of the window pixel that the probe's picture pixel lands on.
    const int x = letterbox.left() + static_cast<int>((probeX_ + 0.5) * letterbox.scaleX());
    const int y = letterbox.bottom() + static_cast<int>((probeY_ + 0.5) * letterbox.scaleY());
    unsigned char value = 0;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
    glPopClientAttrib();
    if ((value & 1) == 0) write(letterbox);
}

bool writeViewMask(const char* file) {
    ViewMask& mask = ViewMask::instance();
    const bool usable = mask.load(file);
    mask.write(Camera::instance().letterbox());
    return usable;
}
