// PictureFolder: the pictures folder by the XDG user-dirs conventions, and a page written
// to a temporary file, flushed and renamed into place.
#include "platform/desktop/picture_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <sstream>

#include "platform/desktop/synced_file.h"
#include "platform/desktop/temporary_file.h"

namespace {

bool absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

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

std::string PictureFolder::fromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            if (!absolute(home)) continue;
            value = home + value.substr(5);
        }
        // $HOME/ alone means the home folder itself, which user-dirs takes as "disabled".
        if (!absolute(value) || value == home || value == home + "/") continue;
        found = value;  // the last assignment wins, as in a shell
    }
    return found;
}

std::string PictureFolder::baseOf(const char* picturesEnv, const std::string& userDirs, const char* home) {
    const std::string homeFolder = home != nullptr ? home : "";
    if (picturesEnv != nullptr && absolute(picturesEnv)) return picturesEnv;
    const std::string named = fromUserDirs(userDirs, homeFolder);
    if (!named.empty()) return named;
    return absolute(homeFolder) ? homeFolder : "";
}

std::string PictureFolder::choose(const char* picturesEnv, const std::string& userDirs, const char* home) {
    const std::string homeFolder = home != nullptr ? home : "";
    std::string pictures;
    if (picturesEnv != nullptr && absolute(picturesEnv)) {
        pictures = picturesEnv;
    } else {
        pictures = fromUserDirs(userDirs, homeFolder);
        if (pictures.empty()) {
            if (!absolute(homeFolder)) return "";
            pictures = homeFolder + "/Pictures";
        }
    }
    while (pictures.size() > 1 && pictures.back() == '/') pictures.pop_back();
    return (pictures == "/" ? "" : pictures) + "/Plasmoria";
}

std::string PictureFolder::fromEnvironment(std::string& base) {
    const std::string userDirs = userDirsText();
    base = baseOf(std::getenv("XDG_PICTURES_DIR"), userDirs, std::getenv("HOME"));
    return choose(std::getenv("XDG_PICTURES_DIR"), userDirs, std::getenv("HOME"));
}

std::string PictureFolder::fileName(const std::tm& when, int attempt) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "plasmoria-notebook-%04d-%02d-%02d-%02d-%02d-%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    std::string name = stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".png";
}

bool PictureFolder::write(const std::string& base, const std::string& folder, const std::tm& when,
                          const std::vector<uint8_t>& bytes, std::string& path, std::string& problem) {
    if (!absolute(folder)) {
        problem = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
        return false;
    }
    // Made 0755: the XDG user folders are the user's own, and others may look at pictures.
    std::string failedAt;
    int saved = 0;
    if (!SyncedFile::makeFolders(base, folder, 0755, failedAt, saved)) {
        problem = failedAt == folder && saved == ENOTDIR ? folder + " is not a folder"
                  : failedAt == base ? "cannot make the folder " + folder + ": no folder " + base + " to make it in"
                                     : "cannot make the folder " + failedAt + ": " + std::strerror(saved);
        return false;
    }
    std::string temporary;
    const int fd = TemporaryFile::create(folder, "plasmoria-notebook", 0644, temporary, saved);
    // The page's own name in the messages: the temporary file is gone by the time they are read.
    const std::string page = folder + "/" + fileName(when, 1);
    if (fd < 0) {
        problem = "cannot write the page " + page + ": " + std::strerror(saved);
        return false;
    }
    if (!SyncedFile::writeAndClose(fd, bytes.data(), bytes.size(), saved)) {
        unlink(temporary.c_str());
        problem = "cannot write the page " + page + ": " + std::strerror(saved);
        return false;
    }
    // link() refuses an existing name, so no earlier page is ever replaced; the next free
    // name is taken instead.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string candidate = folder + "/" + fileName(when, attempt);
        if (link(temporary.c_str(), candidate.c_str()) == 0) {
            unlink(temporary.c_str());
            path = candidate;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP) {
            // A file system without hard links: a rename, after checking the name is free.
            // A link there, even one to nothing, takes the name: it is never replaced.
            struct stat there {};
            if (lstat(candidate.c_str(), &there) == 0) continue;
            if (rename(temporary.c_str(), candidate.c_str()) == 0) {
                path = candidate;
                return true;
            }
        }
        saved = errno;
        unlink(temporary.c_str());
        problem = "cannot name the page " + candidate + ": " + std::strerror(saved);
        return false;
    }
    unlink(temporary.c_str());
    problem = "too many pages saved in one second in " + folder;
    return false;
}
