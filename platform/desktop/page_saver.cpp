// PageSaver on the desktop: the pictures folder by the environment and user-dirs.dirs,
// the file named by the local time.
#include "platform/page_saver.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/desktop/picture_folder.h"
#include "render/say_line.h"

namespace {

// The text of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset); empty when unreadable.
std::string userDirsText() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (config != nullptr && config[0] == '/') {
        folder = config;
    } else if (home != nullptr && home[0] == '/') {
        folder = std::string(home) + "/.config";
    } else {
        return "";
    }
    std::ifstream file(folder + "/user-dirs.dirs");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

bool PageSaver::save(const std::vector<uint8_t>& png) {
    if (png.empty()) {
        sayLine("the notebook page was not saved: no picture");
        return false;
    }
    const std::string folder = PictureFolder::choose(std::getenv("XDG_PICTURES_DIR"), userDirsText(), std::getenv("HOME"));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string path, problem;
    if (!PictureFolder::write(folder, local, png, path, problem)) {
        sayLine("the notebook page was not saved: %s", problem.c_str());
        return false;
    }
    std::printf("notebook page saved: %s\n", path.c_str());
    std::fflush(stdout);
    return true;
}
