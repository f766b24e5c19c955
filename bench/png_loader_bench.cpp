// The picture loader's cost at set-up: decoding pictures the size of the game's
// sprites, screens and view mask, and uploading them as textures.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "render/png_loader.h"
#include "support/png_writer.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* name;
    int width;
    int height;
    int channels;  // 1 grey, 4 RGBA
};

// Like the game's: a sprite, a full-window screen, the view mask.
const Picture pictures[] = {
    {"sprite", 256, 256, 4},
    {"screen", 1024, 768, 4},
    {"mask", 1024, 768, 1},
};

bool writePicture(const std::string& path, const Picture& picture) {
    // Smooth shapes with a little grain, so that it packs like a painted picture.
    std::vector<png_byte> samples(static_cast<size_t>(picture.width) * picture.height * picture.channels);
    unsigned grain = 12345;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const double dx = x - picture.width / 2.0;
            const double dy = y - picture.height / 2.0;
            const double r = std::sqrt(dx * dx + dy * dy) / picture.width;
            grain = grain * 1103515245u + 12345u;
            png_byte* p = &samples[(static_cast<size_t>(y) * picture.width + x) * picture.channels];
            if (picture.channels == 1) {
                p[0] = r < 0.4 ? 1 : 0;
                continue;
            }
            p[0] = static_cast<png_byte>(128 + 100 * std::sin(r * 20));
            p[1] = static_cast<png_byte>(128 + 100 * std::cos(r * 13));
            p[2] = static_cast<png_byte>((grain >> 16) & 0x0F);
            p[3] = static_cast<png_byte>(r < 0.5 ? 255 - r * 500 : 0);
        }
    }
    return writePng(path, picture.width, picture.height,
                    picture.channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB_ALPHA, 8, samples);
}

// The pictures, written once into a scratch folder that goes at exit.
class Pictures {
public:
    Pictures() : dir_(fs::temp_directory_path() / ("plasmoria_png_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        for (const Picture& picture : pictures) ok_ = writePicture(path(picture), picture) && ok_;
    }
    ~Pictures() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string path(const Picture& picture) const { return (dir_ / (std::string(picture.name) + ".png")).string(); }
    bool ok() const { return ok_; }

private:
    fs::path dir_;
    bool ok_ = true;
};

const Pictures& scratch() {
    static const Pictures written;
    return written;
}

// A GL context for the uploads; false without a display.
bool glContext() {
    static const bool made = [] {
        if (std::getenv("DISPLAY") == nullptr) return false;
        int argc = 1;
        char name[] = "png_loader_bench";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
        glutInitWindowSize(64, 64);
        glutCreateWindow("png_loader_bench");
        return true;
    }();
    return made;
}

void countPixels(benchmark::State& state, const Picture& picture) {
    const int64_t pixels = static_cast<int64_t>(picture.width) * picture.height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.counters["pixels"] = static_cast<double>(pixels);
}

void decodeRgba(benchmark::State& state) {
    const Picture& picture = pictures[state.range(0)];
    if (!scratch().ok()) return state.SkipWithError("cannot write the pictures");
    state.SetLabel(picture.name);
    const std::string file = scratch().path(picture);
    for (auto _ : state) {
        PngRawInfo info;
        if (!pngLoadRgba(file.c_str(), &info)) return state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(info.data);
        std::free(info.data);
    }
    countPixels(state, picture);
}
BENCHMARK(decodeRgba)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void loadRawMask(benchmark::State& state) {
    const Picture& picture = pictures[2];
    if (!scratch().ok()) return state.SkipWithError("cannot write the pictures");
    const std::string file = scratch().path(picture);
    for (auto _ : state) {
        PngRawInfo info;
        if (!pngLoadRaw(file.c_str(), &info)) return state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(info.data);
        std::free(info.data);
    }
    countPixels(state, picture);
}
BENCHMARK(loadRawMask)->Unit(benchmark::kMillisecond);

// Decode and upload. The second argument: 0 a single level asked for, 1 the game's
// call (mipmaps asked for, but the linear minifying filter reads none, so none are
// built), 2 a minifying filter that reads mipmaps, which gets the whole chain.
void bindTexture(benchmark::State& state) {
    const Picture& picture = pictures[state.range(0)];
    const int mipmapMode = state.range(1) != 0 ? PNG_BUILDMIPMAPS : PNG_NOMIPMAP;
    const int minFilter = state.range(1) == 2 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    if (!scratch().ok()) return state.SkipWithError("cannot write the pictures");
    if (!glContext()) return state.SkipWithError("no display for a GL context");
    static const char* const kinds[] = {"", " as the game loads it", " with the mipmap chain"};
    state.SetLabel(std::string(picture.name) + kinds[state.range(1)]);
    const std::string file = scratch().path(picture);
    for (auto _ : state) {
        const GLuint texture =
            pngBind(file.c_str(), mipmapMode, PNG_ALPHA, nullptr, GL_CLAMP, minFilter, GL_LINEAR);
        if (texture == 0) return state.SkipWithError("upload failed");
        glFinish();
        glDeleteTextures(1, &texture);
    }
    countPixels(state, picture);
}
BENCHMARK(bindTexture)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
