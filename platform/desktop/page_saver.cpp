// PageSaver on the desktop: the pictures folder by the environment and user-dirs.dirs,
// the file named by the local time.
#include "platform/page_saver.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/desktop/picture_folder.h"
#include "render/say_line.h"

bool PageSaver::save(const std::vector<uint8_t>& png) {
    if (png.empty()) {
        sayLine("the notebook page was not saved: no picture");
        return false;
    }
    std::string base;
    const std::string folder = PictureFolder::fromEnvironment(base);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string path, problem;
    if (!PictureFolder::write(base, folder, local, png, path, problem)) {
        sayLine("the notebook page was not saved: %s", problem.c_str());
        return false;
    }
    std::printf("notebook page saved: %s\n", path.c_str());
    std::fflush(stdout);
    return true;
}
