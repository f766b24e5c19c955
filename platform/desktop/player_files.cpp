// PlayerFiles: the XDG folders from the environment's values, the capped read, and the
// write-sync-rename replacement.
#include "platform/desktop/player_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/desktop/synced_file.h"

namespace {

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Without its trailing slashes, as PictureFolder takes its folder ("/" becomes "").
std::string trimmed(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

// base/plasmoria/name, base being the XDG value when absolute, else home/fallback.
std::string pathUnder(const char* xdgValue, const char* home, const char* fallback, const char* name) {
    std::string base;
    if (absolute(xdgValue)) {
        base = trimmed(xdgValue);
    } else if (absolute(home)) {
        base = trimmed(home) + fallback;
    } else {
        return "";
    }
    return base + "/plasmoria/" + name;
}

std::string reason(int error) { return std::strerror(error); }

}  // namespace

std::string PlayerFiles::settingsPath(const char* xdgConfigHome, const char* home) {
    return pathUnder(xdgConfigHome, home, "/.config", "settings");
}

std::string PlayerFiles::bestsPath(const char* xdgDataHome, const char* home) {
    return pathUnder(xdgDataHome, home, "/.local/share", "bests");
}

std::string PlayerFiles::replaysFolder(const char* xdgDataHome, const char* home) {
    return pathUnder(xdgDataHome, home, "/.local/share", "replays");
}

std::optional<std::string> PlayerFiles::read(const std::string& path, std::string& problem, size_t limit) {
    problem.clear();
    // O_NONBLOCK: a FIFO put where the file should be must not hang the game's start.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) problem = "cannot read " + path + ": " + reason(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        problem = "cannot read " + path + ": " + reason(errno);
        close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "cannot read " + path + ": not a regular file";
        close(fd);
        return std::nullopt;
    }
    // The size fstat gives may be stale or wrong (a file growing meanwhile): the read
    // itself stops one byte past the cap.
    std::string text;
    char buffer[8192];
    while (text.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = "cannot read " + path + ": " + reason(errno);
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (text.size() > limit) {
        problem = "cannot read " + path + ": larger than " + std::to_string(limit / 1024) + " KiB";
        return std::nullopt;
    }
    return text;
}

bool PlayerFiles::replace(const std::string& path, const std::string& text, std::string& problem,
                          const std::function<void(const std::string& temporary)>& beforeRename) {
    problem.clear();
    const size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == path.size() - 1) {
        problem = "no file to write (\"" + path + "\" is not an absolute file path)";
        return false;
    }
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    // Made 0700: the XDG conventions ask that of folders a program makes there, the user's alone.
    std::string failedAt;
    int error = 0;
    if (!SyncedFile::makeFolders(folder, 0700, failedAt, error)) {
        problem = "cannot make the folder " + failedAt + ": " + reason(error);
        return false;
    }

    // A name no other writer uses: this process's id, and a count past names left by a
    // dead process that had the same id. O_EXCL never opens one that is there.
    const std::string stem = (folder == "/" ? "" : folder) + "/." + path.substr(slash + 1) + "." +
                             std::to_string(getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 1; attempt <= 100 && fd < 0; ++attempt) {
        temporary = stem + std::to_string(attempt) + ".tmp";
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        problem = "cannot write " + path + ": " + reason(errno);
        return false;
    }
    bool good = SyncedFile::writeAndClose(fd, text.data(), text.size(), error);
    if (good) {
        if (beforeRename) beforeRename(temporary);
        if (rename(temporary.c_str(), path.c_str()) != 0) {
            good = false;
            error = errno;
        }
    }
    if (!good) {
        unlink(temporary.c_str());
        problem = "cannot write " + path + ": " + reason(error);
        return false;
    }
    // The rename itself is on disk once the folder is synced; the new text is kept
    // either way, so a folder that cannot be synced is no failure.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}
