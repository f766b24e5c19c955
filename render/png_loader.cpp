// The PNG loader: libpng decoding into 8-bit samples, and the texture upload
// with its mipmap chain.
#include "render/png_loader.h"


#include <GL/gl.h>
#include <GL/glu.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/say_line.h"
#include "render/gl_profile.h"
#include "render/data_file.h"
#include "render/out_of_memory.h"

namespace {

enum class Layout {
    Own,   // the file's own channels
    Rgba,  // always four channels
};

// Everything one decode holds. Plain data in the caller's frame: libpng leaves a
// failing read by longjmp, which must skip no destructor, and the clean-up after it
// finds here every resource taken so far.
struct Decode {
    FILE* stream;
    png_structp png;
    png_infop info;
    unsigned char* pixels;  // malloc'ed picture
    png_bytep* rows;        // malloc'ed row pointers into pixels
    bool fileAlpha;         // alpha channel or tRNS in the file
    char reason[200];       // why the decode failed
    bool overLimit;         // libpng warned that the file passes one of our limits
    bool outOfMemory;       // an allocation failed: the game cannot go on, whatever the file
};

void report(const char* file, const char* reason) {
    sayLine("cannot load %s: %s", file != nullptr ? file : "(no file name)",
                 reason);
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* decode = static_cast<Decode*>(png_get_error_ptr(png));
    // libpng says which limit a header passes in a warning and then fails with a
    // general "invalid header"; the warning is the reason worth printing.
    if (!decode->overLimit) std::snprintf(decode->reason, sizeof decode->reason, "%s", message);
    png_longjmp(png, 1);
}

// libpng warns about harmless quirks of valid files; one failure line is all we print.
// A warning about our limits is kept for that line.
void onWarning(png_structp png, png_const_charp message) {
    auto* decode = static_cast<Decode*>(png_get_error_ptr(png));
    if (decode->overLimit || std::strstr(message, "exceeds user limit") == nullptr) return;
    decode->overLimit = true;
    std::snprintf(decode->reason, sizeof decode->reason, "%s (the limit is %dx%d pixels)", message,
                  pngMaxSide, pngMaxSide);
}

// Every allocation of libpng and of zlib under it comes here, only ever within our limits
// (a chunk, a row, zlib's window), so a refusal means the process is out of memory.
png_voidp onMalloc(png_structp png, png_alloc_size_t bytes) {
    void* memory = std::malloc(bytes);
    if (memory == nullptr) static_cast<Decode*>(png_get_mem_ptr(png))->outOfMemory = true;
    return memory;
}

void onFree(png_structp /*png*/, png_voidp memory) { std::free(memory); }

void onRead(png_structp png, png_bytep out, size_t length) {
    auto* decode = static_cast<Decode*>(png_get_io_ptr(png));
    if (std::fread(out, 1, length, decode->stream) != length) {
        png_error(png, std::ferror(decode->stream) ? std::strerror(errno) : "file is truncated");
    }
}

// The libpng part of a decode. A libpng failure longjmps back into this frame, so it
// holds nothing with a destructor and keeps every resource in *decode.
bool readPixels(Decode* decode, Layout layout, PngRawInfo* out) {
    if (setjmp(png_jmpbuf(decode->png))) return false;
    png_structp png = decode->png;
    png_infop info = decode->info;

    png_set_read_fn(png, decode, onRead);
    png_set_sig_bytes(png, 8);
    // Limits set before anything is read, so that a few bytes cannot ask for gigabytes:
    // a size that fits the game's pictures, a cap on what any one chunk may allocate,
    // and every ancillary chunk but tRNS skipped without being stored (the game uses
    // none of them, whatever length they declare).
    png_set_user_limits(png, pngMaxSide, pngMaxSide);
    png_set_chunk_malloc_max(png, pngMaxChunkBytes);
    png_set_chunk_cache_max(png, pngMaxStoredChunks);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    decode->fileAlpha = hasTrns || (colorType & PNG_COLOR_MASK_ALPHA) != 0;

    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        if (hasTrns) png_set_tRNS_to_alpha(png);
    } else if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (depth == 16) png_set_strip_16(png);  // keeps the high byte
    if (layout == Layout::Rgba) {
        if (hasTrns && colorType != PNG_COLOR_TYPE_PALETTE) png_set_tRNS_to_alpha(png);
        if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
        if (!decode->fileAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const size_t channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || rowBytes != width * channels ||
        (layout == Layout::Rgba && channels != 4)) {
        std::snprintf(decode->reason, sizeof decode->reason, "unsupported pixel layout");
        return false;
    }
    decode->pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
    decode->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (decode->pixels == nullptr || decode->rows == nullptr) {
        decode->outOfMemory = true;
        std::snprintf(decode->reason, sizeof decode->reason, "out of memory");
        return false;
    }
    for (png_uint_32 row = 0; row < height; ++row) decode->rows[row] = decode->pixels + row * rowBytes;
    png_read_image(png, decode->rows);
    png_read_end(png, nullptr);  // a damaged or truncated tail fails the picture too

    out->width = width;
    out->height = height;
    out->depth = static_cast<uint32_t>(depth);
    out->components = static_cast<uint32_t>(channels);
    return true;
}

bool decodeFile(const char* file, Layout layout, PngRawInfo* out, bool* fileAlpha) {
    *out = PngRawInfo{};
    if (file == nullptr) {
        report(file, "no file name");
        return false;
    }
    Decode decode{};
    DataFile opened(file);  // a FIFO or a folder is refused here, without waiting
    decode.stream = opened.releaseStream();
    if (decode.stream == nullptr) {
        report(file, opened.reason().c_str());
        return false;
    }
    unsigned char signature[8];
    const size_t got = std::fread(signature, 1, sizeof signature, decode.stream);
    if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        const bool failed = std::ferror(decode.stream) != 0;
        report(file, failed ? std::strerror(errno) : "not a PNG file");
        std::fclose(decode.stream);
        return false;
    }
    decode.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &decode, onError, onWarning, &decode, onMalloc,
                                          onFree);
    if (decode.png != nullptr) decode.info = png_create_info_struct(decode.png);
    bool ok = false;
    if (decode.info != nullptr) {
        ok = readPixels(&decode, layout, out);
    } else {
        std::snprintf(decode.reason, sizeof decode.reason, "cannot set up libpng");
    }
    png_destroy_read_struct(&decode.png, &decode.info, nullptr);
    std::fclose(decode.stream);
    std::free(decode.rows);
    // Not a damaged file to leave out: with the memory gone the game cannot go on. This
    // holds for a refusal libpng only warned about, too.
    if (decode.outOfMemory) {
        std::free(decode.pixels);
        *out = PngRawInfo{};
        throw OutOfMemory("loading", file);
    }
    if (!ok) {
        std::free(decode.pixels);
        *out = PngRawInfo{};
        report(file, decode.reason[0] != '\0' ? decode.reason : "cannot decode");
        return false;
    }
    out->data = decode.pixels;
    if (fileAlpha != nullptr) *fileAlpha = decode.fileAlpha;
    return true;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// How much of each source texel falls under each texel of a side shrunk from `from`
// to `to` texels; the weights of one texel add up to 1.
struct Tap {
    int source;
    double weight;
};
std::vector<std::vector<Tap>> coverage(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    const double span = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * span;
        const double end = (i + 1) * span;
        for (int s = static_cast<int>(begin); s < from && s < end; ++s) {
            const double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            if (overlap > 1e-9) taps[static_cast<size_t>(i)].push_back({s, overlap / span});
        }
    }
    return taps;
}

// Shrinks to the given size (each side at most the old one), every texel the mean of
// the area it covers, so each level keeps the mean of the one above. The colour is
// weighted by alpha: transparent texels must not darken the edges of what shows.
Picture shrink(const Picture& from, int width, int height) {
    Picture to{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 4)};
    const auto columns = coverage(from.width, width);
    const auto rows = coverage(from.height, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double weighted[3] = {0, 0, 0};
            double plain[3] = {0, 0, 0};
            double alpha = 0;
            for (const Tap& row : rows[static_cast<size_t>(y)]) {
                for (const Tap& column : columns[static_cast<size_t>(x)]) {
                    const double w = row.weight * column.weight;
                    const unsigned char* texel =
                        &from.rgba[(static_cast<size_t>(row.source) * from.width + column.source) * 4];
                    for (int c = 0; c < 3; ++c) {
                        weighted[c] += w * texel[c] * texel[3];
                        plain[c] += w * texel[c];
                    }
                    alpha += w * texel[3];
                }
            }
            unsigned char* out = &to.rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const double value = alpha > 0 ? weighted[c] / alpha : plain[c];
                out[c] = static_cast<unsigned char>(std::min(255.0, value + 0.5));
            }
            out[3] = static_cast<unsigned char>(std::min(255.0, alpha + 0.5));
        }
    }
    return to;
}

Picture halve(const Picture& from) {
    return shrink(from, std::max(1, from.width / 2), std::max(1, from.height / 2));
}

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

[[maybe_unused]] int nearestPowerOfTwo(int n) {
    int lower = 1;
    while (lower * 2 <= n) lower *= 2;
    return n - lower < lower * 2 - n ? lower : lower * 2;
}

// OpenGL 1.1 wants sides that are powers of two; 2.0 and the extension lift that, and
// WebGL takes any size as long as no mipmap chain is asked for.
bool acceptsAnySize() {
    if constexpr (GlProfile::anyTextureSize) return true;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version != nullptr && std::atoi(version) >= 2) return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_ARB_texture_non_power_of_two") != nullptr;
}

// Uploads level 0 straight from the decoder's buffer; a copy is made only when the
// picture must be resized for the GL or shrunk for further levels.
void upload(const unsigned char* pixels, int width, int height, bool mipmaps) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const bool fits = (acceptsAnySize() || (isPowerOfTwo(width) && isPowerOfTwo(height))) &&
                      (maxSize <= 0 || (width <= maxSize && height <= maxSize));
    if (fits && !mipmaps) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    Picture picture{width, height, std::vector<unsigned char>(pixels, pixels + static_cast<size_t>(width) * height * 4)};
    if constexpr (GlProfile::anyTextureSize) {
        // WebGL builds no chain below a picture of another size: the mipmaps are left out.
        if (!isPowerOfTwo(picture.width) || !isPowerOfTwo(picture.height)) mipmaps = false;
    } else if (!acceptsAnySize() && (!isPowerOfTwo(picture.width) || !isPowerOfTwo(picture.height))) {
        Picture scaled{nearestPowerOfTwo(picture.width), nearestPowerOfTwo(picture.height), {}};
        scaled.rgba.resize(static_cast<size_t>(scaled.width) * scaled.height * 4);
        gluScaleImage(GL_RGBA, picture.width, picture.height, GL_UNSIGNED_BYTE, picture.rgba.data(),
                      scaled.width, scaled.height, GL_UNSIGNED_BYTE, scaled.rgba.data());
        picture = std::move(scaled);
    }
    while (maxSize > 0 && (picture.width > maxSize || picture.height > maxSize)) picture = halve(picture);

    for (GLint level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, picture.width, picture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture.rgba.data());
        if (!mipmaps || (picture.width == 1 && picture.height == 1)) break;
        picture = halve(picture);
    }
}

// Only these minifying filters read levels below the picture.
bool samplesMipmaps(int minFilter) {
    return minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_LINEAR_MIPMAP_NEAREST ||
           minFilter == GL_NEAREST_MIPMAP_LINEAR || minFilter == GL_LINEAR_MIPMAP_LINEAR;
}

}  // namespace

bool pngLoadRaw(const char* file, PngRawInfo* info) {
    if (info == nullptr) {
        report(file, "no place for the pixels");
        return false;
    }
    return decodeFile(file, Layout::Own, info, nullptr);
}

bool pngLoadRgba(const char* file, PngRawInfo* info) {
    if (info == nullptr) {
        report(file, "no place for the pixels");
        return false;
    }
    return decodeFile(file, Layout::Rgba, info, nullptr);
}

unsigned int pngBind(const char* file, int mipmapMode, int transparencyMode, PngInfo* info, int wrap,
                     int minFilter, int magFilter, PngRawInfo* pixels) {
    if (info != nullptr) *info = PngInfo{};
    if (pixels != nullptr) *pixels = PngRawInfo{};
    PngRawInfo raw;
    bool fileAlpha = false;
    if (!decodeFile(file, Layout::Rgba, &raw, &fileAlpha)) return 0;

    const size_t bytes = static_cast<size_t>(raw.width) * raw.height * 4;
    if (transparencyMode == PNG_SOLID) {
        for (size_t i = 3; i < bytes; i += 4) raw.data[i] = 255;
    }

    // Errors left over from earlier calls would be taken for ours.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);

    // The rows are tightly packed whatever the caller left in the unpack state.
    GLint alignment = 4;
    if constexpr (GlProfile::fullPixelStore) {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    } else {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A chain the minifying filter never reads would only cost start-up time.
    bool copyRefused = false;  // a resized or halved copy could not be allocated
    try {
        upload(raw.data, static_cast<int>(raw.width), static_cast<int>(raw.height),
               mipmapMode == PNG_BUILDMIPMAPS && samplesMipmaps(minFilter));
    } catch (const std::bad_alloc&) {
        copyRefused = true;
    }
    if constexpr (GlProfile::fullPixelStore) {
        glPopClientAttrib();
    } else {
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }

    const GLenum error = glGetError();
    if (copyRefused || error == GL_OUT_OF_MEMORY) {
        // Touching the texture again could be the GL's undoing: it goes with the context.
        std::free(raw.data);
        throw OutOfMemory("loading", file);
    }
    if (texture == 0 || error != GL_NO_ERROR) {
        std::free(raw.data);
        if (texture != 0) glDeleteTextures(1, &texture);
        char reason[64];
        std::snprintf(reason, sizeof reason, "OpenGL refused the texture (error 0x%04X)", error);
        report(file, reason);
        return 0;
    }
    if (info != nullptr) {
        info->width = raw.width;
        info->height = raw.height;
        info->depth = raw.depth;
        info->alpha = fileAlpha;
    }
    if (pixels != nullptr) {
        *pixels = raw;
    } else {
        std::free(raw.data);
    }
    return texture;
}
