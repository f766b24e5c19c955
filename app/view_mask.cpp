// The view mask: a grey PNG copied into the stencil buffer, one byte a pixel.
#include "app/view_mask.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "scenery/png_loader.h"

bool writeViewMask(const char* file) {
    PngRawInfo raw;
    const bool loaded = pngLoadRaw(file, &raw);
    // Anything but exactly one byte a window pixel would be read past its end.
    const bool usable = loaded && raw.data != nullptr && raw.width == viewMaskWidth &&
                        raw.height == viewMaskHeight && raw.components == 1 && raw.depth == 8;
    std::vector<unsigned char> wholeView;
    const unsigned char* pixels = raw.data;
    if (!usable) {
        // A file the loader refused is named by the loader already: one line a file.
        if (loaded) {
            std::fprintf(stderr,
                         "plasmoria: %s is %ux%u with %u samples of %u bits a pixel, not 1024x768 "
                         "8-bit grey; the whole window is the view\n",
                         file, raw.width, raw.height, raw.components, raw.depth);
        }
        wholeView.assign(static_cast<size_t>(viewMaskWidth) * viewMaskHeight, 1);
        pixels = wholeView.data();
    }
    // The raster position is left at its initial value, the window's lower-left corner.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(viewMaskWidth, viewMaskHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, pixels);
    std::free(raw.data);
    return usable;
}
