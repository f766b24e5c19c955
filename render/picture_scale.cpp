// PictureScale: the set's choice from the letterbox, and the 2x set's file names.
#include "render/picture_scale.h"

#include <sys/stat.h>

#include <algorithm>

int PictureScale::choose(const Letterbox& letterbox, int maxTextureSide) {
    // The screen pixels one picture pixel covers: the square of its side.
    const double side = std::min(letterbox.scaleX(), letterbox.scaleY());
    return side * side >= sharpFrom && maxTextureSide >= sharpTextureSide ? 2 : 1;
}

namespace {
bool exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}
}  // namespace

std::string PictureScale::file(const char* file, int scale) {
    const std::string path = file;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    const std::string finer = path.substr(0, slash) + "/2x" + path.substr(slash);
    const std::string& wanted = scale == 2 ? finer : path;
    const std::string& other = scale == 2 ? path : finer;
    if (exists(wanted)) return wanted;
    return exists(other) ? other : path;  // neither: the 1x name, for the line that says so
}

int PictureScale::scaleOf(const std::string& file) { return file.find("/2x/") != std::string::npos ? 2 : 1; }
