// LeftoverSweep: the game's folders from the environment, each swept once.
#include "platform/desktop/leftover_sweep.h"

#include <dirent.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/picture_folder.h"
#include "platform/desktop/player_files.h"
#include "game/replay_shelf.h"
#include "platform/desktop/temporary_file.h"

void LeftoverSweep::run(std::time_t now) {
    const char* home = std::getenv("HOME");
    // Each folder with the stems of the files written there; a folder both write in
    // (a settings link into the data folder) is swept for both.
    std::vector<std::pair<std::string, std::string>> kept = {
        {PlayerFiles::settingsPath(std::getenv("XDG_CONFIG_HOME"), home), "settings"},
        {PlayerFiles::bestsPath(std::getenv("XDG_DATA_HOME"), home), "bests"},
    };
    std::set<std::pair<std::string, std::string>> sweeps;
    for (const auto& [path, stem] : kept) {
        if (path.empty()) continue;
        sweeps.insert({PlayerFiles::folderOf(path), stem});
        std::string target;
        int error = 0;
        if (PlayerFiles::followLinks(path, target, error) && target != path) {
            sweeps.insert({PlayerFiles::folderOf(target), stem});
        }
    }
    std::string base;
    const std::string pictures = PictureFolder::fromEnvironment(base);
    if (!pictures.empty()) sweeps.insert({pictures, "plasmoria-notebook"});
    for (const auto& [folder, stem] : sweeps) TemporaryFile::removeLeftovers(folder, {stem}, now);
    // The replays' names differ one from the next: the stems are those the folder's
    // temporary files name, when they are replays'.
    const std::string replays = PlayerFiles::replaysFolder(std::getenv("XDG_DATA_HOME"), home);
    if (replays.empty()) return;
    std::vector<std::string> stems;
    if (DIR* dir = opendir(replays.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const size_t end = name.find(ReplayShelf::suffix);
            if (name.size() > 1 && name[0] == '.' && end != std::string::npos) {
                stems.push_back(name.substr(1, end + std::string(ReplayShelf::suffix).size() - 1));
            }
        }
        closedir(dir);
    }
    if (!stems.empty()) TemporaryFile::removeLeftovers(replays, stems, now);
}
