// The view mask: a grey PNG kept in memory and drawn into the stencil buffer as an
// alpha-tested quad, stretched with the letterbox when the window has another size.
#include "render/view_mask.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "render/gl_profile.h"
#include "render/say_line.h"
#include "render/png_loader.h"
#include "render/sprite_drawing.h"
#include "render/still_layers.h"
#include "render/view_region.h"
#include "render/camera.h"

bool ViewMask::load(const char* file, ViewRegion& region, int scale) {
    PngRawInfo raw;
    const bool loaded = pngLoadRaw(file, &raw);
    const int width = viewMaskWidth * scale;
    const int height = viewMaskHeight * scale;
    // Anything but exactly one byte a mask pixel would be read past its end.
    const bool usable = loaded && raw.data != nullptr && raw.width == static_cast<unsigned>(width) &&
                        raw.height == static_cast<unsigned>(height) && raw.components == 1 && raw.depth == 8;
    // A file refused leaves a mask of the picture's own size, all of it the view.
    width_ = usable ? width : viewMaskWidth;
    height_ = usable ? height : viewMaskHeight;
    const size_t size = static_cast<size_t>(width_) * height_;
    if (usable) {
        pixels_.assign(raw.data, raw.data + size);
    } else {
        // A file the loader refused is named by the loader already: one line a file.
        if (loaded) {
            sayLine("%s is %ux%u with %u samples of %u bits a pixel, not %dx%d 8-bit grey; the whole "
                    "window is the view",
                    file, raw.width, raw.height, raw.components, raw.depth, width, height);
        }
        pixels_.assign(size, 1);
    }
    textureCurrent_ = false;
    std::free(raw.data);
    // The probe pixel: the inside pixel nearest the middle of the picture's middle row, or
    // failing that the first inside pixel of all.
    probeX_ = probeY_ = -1;
    for (int x = 0; x < width_ / 2 && probeX_ < 0; ++x) {
        for (int side : {width_ / 2 + x, width_ / 2 - 1 - x}) {
            if (probeX_ < 0 && (pixels_[static_cast<size_t>(height_ / 2) * width_ + side] & 1) != 0) {
                probeX_ = side;
                probeY_ = height_ / 2;
            }
        }
    }
    for (size_t i = 0; i < pixels_.size() && probeX_ < 0; ++i) {
        if ((pixels_[i] & 1) != 0) {
            probeX_ = static_cast<int>(i % width_);
            probeY_ = static_cast<int>(i / width_);
        }
    }
    // Drawing leaves out what this mask will hide.
    region.learnMask(pixels_.data(), width_, height_);
    return usable;
}

void ViewMask::write(const Letterbox& letterbox) const {
    if (pixels_.empty()) return;
    if (texture_ == 0 || !textureCurrent_) upload();

    // Saved by hand: GL's attribute stack is not on every GL (WebGL's emulation lacks it).
    const GLenum caps[] = {GL_ALPHA_TEST, GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST,
                           GL_CULL_FACE, GL_TEXTURE_2D};
    GLboolean enabled[std::size(caps)];
    for (size_t i = 0; i < std::size(caps); ++i) enabled[i] = glIsEnabled(caps[i]);
    GLint viewport[4] = {letterbox.left(), letterbox.bottom(), letterbox.width(), letterbox.height()};
    GLint binding = 0;
    if constexpr (GlProfile::cheapReadBack) {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    }

    glViewport(letterbox.left(), letterbox.bottom(), letterbox.width(), letterbox.height());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE}) glDisable(cap);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    beginViewportSpace();
    // Texel (i, j) on the picture's pixel (i, j), scaled with the letterbox: a window
    // pixel takes the mask pixel its centre lies in, as a zoomed pixel copy would.
    const float t = static_cast<float>(height_) / static_cast<float>(textureHeight());
    // Outside first, everywhere: 0; then the alpha test lets the inside pixels write 1.
    glDisable(GL_ALPHA_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    drawViewportQuad(1.0f, t);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    drawViewportQuad(1.0f, t);
    endViewportSpace();

    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glAlphaFunc(GL_GREATER, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    for (size_t i = 0; i < std::size(caps); ++i) {
        if (enabled[i]) {
            glEnable(caps[i]);
        } else {
            glDisable(caps[i]);
        }
    }
    // The buffers may have been lost with the stencil: the still layers compose afresh.
    if (stillLayers_ != nullptr) stillLayers_->invalidate();
}

void ViewMask::upload() const {
    // Opaque where the pixel is inside; rows beyond the picture stay transparent.
    std::vector<unsigned char> alpha(static_cast<size_t>(width_) * textureHeight(), 0);
    for (size_t i = 0; i < pixels_.size(); ++i) alpha[i] = (pixels_[i] & 1) != 0 ? 255 : 0;
    bindTextureWith(texture_, GL_NEAREST, clampToEdge);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width_, textureHeight(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 alpha.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    textureCurrent_ = true;
}

void ViewMask::writeIfDue(const Letterbox& letterbox) {
    if (!dueAtNextFrame_) return;
    dueAtNextFrame_ = false;
    write(letterbox);
}

void ViewMask::restoreIfLost(const Letterbox& letterbox) {
    // A page's canvas keeps its buffers, and WebGL cannot read a stencil back.
    if constexpr (!GlProfile::cheapReadBack) return;
    if (pixels_.empty() || probeX_ < 0) return;
    // The middle of the window pixel that the probe's mask pixel lands on.
    const double perPicturePixel = static_cast<double>(width_) / viewMaskWidth;
    const int x = letterbox.left() + static_cast<int>((probeX_ + 0.5) / perPicturePixel * letterbox.scaleX());
    const int y = letterbox.bottom() + static_cast<int>((probeY_ + 0.5) / perPicturePixel * letterbox.scaleY());
    unsigned char value = 0;
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if ((value & 1) == 0) write(letterbox);
}
