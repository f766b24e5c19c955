// WindowPicture: glReadPixels into rows from the top, and libpng writing them to memory.
#include "render/window_picture.h"

#include <GL/gl.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "render/say_line.h"
#include "render/letterbox.h"

namespace {

// libpng's output into a byte vector; the vector lives in the caller's frame, outside the
// part a longjmp leaves.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}
void noFlush(png_structp) {}

// Everything one encode holds, plain data in the caller's frame, so that a longjmp out of
// libpng skips no destructor.
struct Encode {
    png_structp png = nullptr;
    png_infop info = nullptr;
};

}  // namespace

WindowPicture WindowPicture::readBack(const Letterbox& letterbox) {
    WindowPicture picture;
    const int width = letterbox.width(), height = letterbox.height();
    if (width <= 0 || height <= 0) return picture;
    // RGBA, the one format every GL reads back (WebGL's included); the alpha is dropped.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(letterbox.left(), letterbox.bottom(), width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (glGetError() != GL_NO_ERROR) return picture;
    // GL's rows run from the bottom; a picture file's from the top.
    picture.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3u);
    uint8_t* to = picture.rgb.data();
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* from = &bottomUp[static_cast<size_t>(y) * static_cast<size_t>(width) * 4u];
        for (int x = 0; x < width; ++x, from += 4) {
            *to++ = from[0];
            *to++ = from[1];
            *to++ = from[2];
        }
    }
    picture.width = width;
    picture.height = height;
    return picture;
}

std::vector<uint8_t> WindowPicture::png() const {
    std::vector<uint8_t> bytes;
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3u) {
        sayLine("no picture to write as PNG");
        return bytes;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3u]);
    }
    Encode encode;
    encode.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (encode.png != nullptr) encode.info = png_create_info_struct(encode.png);
    if (encode.png == nullptr || encode.info == nullptr) {
        png_destroy_write_struct(&encode.png, &encode.info);
        sayLine("libpng could not start a PNG");
        return {};
    }
    if (setjmp(png_jmpbuf(encode.png))) {
        png_destroy_write_struct(&encode.png, &encode.info);
        sayLine("libpng failed writing a PNG");
        bytes.clear();
        return bytes;
    }
    png_set_write_fn(encode.png, &bytes, appendBytes, noFlush);
    png_set_IHDR(encode.png, encode.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(encode.png, encode.info);
    png_write_image(encode.png, rows.data());
    png_write_end(encode.png, nullptr);
    png_destroy_write_struct(&encode.png, &encode.info);
    return bytes;
}
