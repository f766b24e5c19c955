// PNG pictures for OpenGL: decode a file with libpng and upload it as a texture,
// or hand its pixels back raw. Failures are named on stderr and leak nothing.
#pragma once

#include <cstdint>

// Mipmap modes for pngBind.
constexpr int PNG_NOMIPMAP = 0;       // one level only
constexpr int PNG_BUILDMIPMAPS = -1;  // the full chain of mipmap levels
// Transparency modes for pngBind.
constexpr int PNG_ALPHA = -2;         // alpha from the file (opaque when it has none)
constexpr int PNG_SOLID = -3;         // alpha forced to opaque

struct PngInfo {
    uint32_t width = 0;       // pixels
    uint32_t height = 0;      // pixels
    uint32_t depth = 0;       // bits per sample in the file: 1, 2, 4, 8 or 16
    bool alpha = false;       // the file carries alpha (an alpha channel or tRNS)
};

struct PngRawInfo {
    uint32_t width = 0;       // pixels
    uint32_t height = 0;      // pixels
    uint32_t depth = 0;       // bits per sample in the file: 1, 2, 4, 8 or 16
    uint32_t components = 0;  // samples per pixel in data: 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    unsigned char* data = nullptr;  // malloc'ed, 8 bits per sample, first row = top of the picture
};

// Limits that every load enforces before it allocates anything for the picture; a file
// over one is refused with one line naming the limit. The game's largest picture is
// 1024x1024 and none carries a chunk of more than 64 KiB; a picture at the side limit
// costs the game about 30 MB and a third of a second of set-up (4096 would cost 140 MB
// and well over a second).
constexpr int pngMaxSide = 2048;                   // pixels, either side
constexpr uint32_t pngMaxChunkBytes = 4u << 20;    // bytes any one chunk may allocate
constexpr int pngMaxStoredChunks = 16;             // chunks libpng may keep besides the pixels

// Out of memory, every load below throws OutOfMemory ("loading FILE") instead of
// leaving the picture out: nothing else the game does can be trusted to work then.

// Creates a GL_TEXTURE_2D from the file with the given wrap mode (both axes) and
// filters, leaves it bound and returns its name; 0 when the file cannot be opened or
// decoded or the GL refuses the upload. The first row of the file is texture row
// t = 0. PNG_BUILDMIPMAPS adds every level down to 1x1 when the minifying filter reads
// mipmaps, and nothing under any other filter. info, when given, receives
// the file's size and kind. pixels, when given and the texture was made, receives the
// decoded RGBA picture as uploaded before any halving (the caller frees pixels->data).
// Needs a GL context.
unsigned int pngBind(const char* file, int mipmapMode, int transparencyMode, PngInfo* info,
                     int wrap, int minFilter, int magFilter, PngRawInfo* pixels = nullptr);

// Reads the file's pixels in their own layout, samples cut to 8 bits (high byte),
// grey below 8 bits scaled up to 8, palettes expanded to RGB (RGBA with tRNS).
// Returns false on failure, leaving info->data null.
// The caller releases info->data with free().
bool pngLoadRaw(const char* file, PngRawInfo* info);

// The decode pngBind uploads: every kind of PNG as 8-bit RGBA (components = 4),
// alpha from an alpha channel or tRNS, opaque otherwise; no gamma correction.
// Same contract as pngLoadRaw. Needs no GL context.
bool pngLoadRgba(const char* file, PngRawInfo* info);

