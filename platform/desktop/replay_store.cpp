// ReplayStore on the desktop: a file in $XDG_DATA_HOME/plasmoria/replays/, written
// beside and renamed into place by PlayerFiles, then the replays no longer kept
// (ReplayShelf) removed.
#include "platform/replay_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "game/replay_file.h"
#include "platform/desktop/player_files.h"
#include "game/replay_shelf.h"
#include "render/say_line.h"

namespace {

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

}  // namespace

bool ReplayStore::keep(const Replay& replay) {
    const std::string folder = PlayerFiles::replaysFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        sayLine("the replay was not kept: no folder for it (neither XDG_DATA_HOME nor HOME is an absolute path)");
        return false;
    }
    // Two streams ended in one second: the second name takes a number.
    const std::string name = ReplayShelf::nameOf(replay, std::time(nullptr));
    const std::string stem = name.substr(0, name.size() - std::string(ReplayShelf::suffix).size());
    std::string path = folder + "/" + name;
    for (int n = 2; exists(path); ++n) path = folder + "/" + stem + "_" + std::to_string(n) + ReplayShelf::suffix;
    std::string problem;
    const std::string base = PlayerFiles::baseFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!PlayerFiles::replace(base, path, ReplayFile::write(replay), problem)) {
        sayLine("the replay was not kept: %s", problem.c_str());
        return false;
    }
    // A replay that cannot be let go stays; the next keep tries again.
    for (const std::string& old : ReplayShelf::letGo(namesIn(folder))) unlink((folder + "/" + old).c_str());
    return true;
}
