// The view mask: a grey PNG kept in memory and copied into the stencil buffer, one
// byte a picture pixel, stretched with the letterbox when the window has another size.
#include "app/view_mask.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "scenery/png_loader.h"
#include "scenery/sprite_drawing.h"
#include "scenery/still_layers.h"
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
    // The buffers may have been lost with the stencil: the still layers compose afresh.
    StillLayers::instance().invalidate();
}

bool writeViewMask(const char* file) {
    ViewMask& mask = ViewMask::instance();
    const bool usable = mask.load(file);
    mask.write(Camera::instance().letterbox());
    return usable;
}
