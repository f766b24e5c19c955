// Test support: PNG files written with libpng.
#include "support/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

std::string artifactPath(const std::string& name) {
    const std::filesystem::path dir = PLASMORIA_ARTIFACT_DIR;
    // Does nothing when the folder already exists, so each call can repeat it.
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::string processArtifactPath(const std::string& name) {
    // The process id goes after the whole name: "mask" in process 4711 gives "mask_4711", so an
    // extension has to be added by the caller.
    return artifactPath(name + "_" + std::to_string(::getpid()));
}

bool writePng(const std::string& path, int width, int height, int colorType, int bitDepth,
              const std::vector<uint8_t>& rows) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error in the calls below by jumping back here, where both structs and the
    // file are released; a partly written file stays on disk.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Packed size from the header just set: 10 grey pixels of 1 bit take 2 bytes, so rows must
    // hold height times this.
    const size_t rowBytes = png_get_rowbytes(png, info);
    for (int row = 0; row < height; ++row) {
        png_write_row(png, const_cast<png_bytep>(&rows[static_cast<size_t>(row) * rowBytes]));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}
