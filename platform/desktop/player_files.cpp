// PlayerFiles: the XDG folders from the environment's values, the capped read, and the
// write-sync-rename replacement.
#include "platform/desktop/player_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/desktop/synced_file.h"
#include "platform/desktop/temporary_file.h"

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

// One line on a folder that could not be made under base.
std::string folderProblem(const std::string& base, const std::string& folder, const std::string& failedAt, int error) {
    if (failedAt == base) return "cannot make the folder " + folder + ": no folder " + base + " to make it in";
    return "cannot make the folder " + failedAt + ": " + reason(error);
}


}  // namespace

std::string PlayerFiles::settingsPath(const char* xdgConfigHome, const char* home) {
    return pathUnder(xdgConfigHome, home, "/.config", "settings");
}

std::string PlayerFiles::bestsPath(const char* xdgDataHome, const char* home) {
    return pathUnder(xdgDataHome, home, "/.local/share", "bests");
}

std::string PlayerFiles::baseFor(const char* xdgValue, const char* home) {
    const char* base = absolute(xdgValue) ? xdgValue : absolute(home) ? home : nullptr;
    if (base == nullptr) return "";
    const std::string folder = trimmed(base);
    return folder.empty() ? "/" : folder;
}

std::string PlayerFiles::folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool PlayerFiles::followLinks(const std::string& path, std::string& target, int& error) {
    constexpr int mostLinks = 40;  // the kernel's own limit when it follows links
    target = path;
    for (int hop = 0; hop <= mostLinks; ++hop) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char buffer[4096];
        const ssize_t n = readlink(target.c_str(), buffer, sizeof buffer);
        if (n < 0 || n == static_cast<ssize_t>(sizeof buffer)) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string link(buffer, static_cast<size_t>(n));
        if (link.empty()) {
            error = ENOENT;
            return false;
        }
        const std::string folder = folderOf(target);
        target = link[0] == '/' ? link : (folder == "/" ? "" : folder) + "/" + link;
    }
    error = ELOOP;
    return false;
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

bool PlayerFiles::replace(const std::string& base, const std::string& path, const std::string& text,
                          std::string& problem,
                          const std::function<void(const std::string& temporary)>& beforeRename) {
    problem.clear();
    const size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == path.size() - 1) {
        problem = "no file to write (\"" + path + "\" is not an absolute file path)";
        return false;
    }
    // Made 0700: the XDG conventions ask that of folders a program makes there, the user's alone.
    std::string failedAt;
    int error = 0;
    if (!SyncedFile::makeFolders(base, folderOf(path), 0700, failedAt, error)) {
        problem = folderProblem(base, folderOf(path), failedAt, error);
        return false;
    }
    // A link at path (a dotfile manager's) stays: its target is replaced in its own folder.
    std::string target;
    if (!followLinks(path, target, error)) {
        problem = "cannot write " + path + ": " + reason(error);
        return false;
    }
    const std::string written = target == path ? path : target + " (the target of " + path + ")";
    const std::string folder = folderOf(target);
    std::string temporary;
    // Private until renamed: settings and best times are the player's alone.
    const int fd = TemporaryFile::create(folder, path.substr(slash + 1), 0600, temporary, error);
    if (fd < 0) {
        problem = "cannot write " + written + ": " + reason(error);
        return false;
    }
    bool good = SyncedFile::writeAndClose(fd, text.data(), text.size(), error);
    if (good) {
        if (beforeRename) beforeRename(temporary);
        if (rename(temporary.c_str(), target.c_str()) != 0) {
            good = false;
            error = errno;
        }
    }
    if (!good) {
        unlink(temporary.c_str());
        problem = "cannot write " + written + ": " + reason(error);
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

std::optional<std::string> PlayerFiles::update(
    const std::string& base, const std::string& path,
    const std::function<std::string(const std::optional<std::string>&)>& change, std::string& problem,
    const std::function<void(const std::string& temporary)>& beforeRename) {
    problem.clear();
    const size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == path.size() - 1) {
        problem = "no file to write (\"" + path + "\" is not an absolute file path)";
        return std::nullopt;
    }
    std::string failedAt;
    int error = 0;
    if (!SyncedFile::makeFolders(base, folderOf(path), 0700, failedAt, error)) {
        problem = folderProblem(base, folderOf(path), failedAt, error);
        return std::nullopt;
    }
    std::string target;
    if (!followLinks(path, target, error)) {
        problem = "cannot write " + path + ": " + reason(error);
        return std::nullopt;
    }
    // The lock file stays: removing it would let a third writer lock a new one while the
    // second still holds the old. O_NOFOLLOW: a link planted at its name is refused.
    const std::string folder = folderOf(target);
    const std::string lockPath = (folder == "/" ? "" : folder) + "/." + path.substr(slash + 1) + ".lock";
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd < 0) {
        problem = "cannot lock " + lockPath + ": " + reason(errno);
        return std::nullopt;
    }
    bool locked = false;
    for (int waited = 0; !locked; waited += 10) {
        locked = flock(lockFd, LOCK_EX | LOCK_NB) == 0;
        if (locked) break;
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= lockWaitMs) {
            problem = "cannot lock " + lockPath + ": " +
                      (errno == EWOULDBLOCK ? std::string("another game holds it") : reason(errno));
            close(lockFd);
            return std::nullopt;
        }
        usleep(10 * 1000);
    }
    std::string unread;
    const std::string text = change(read(path, unread));
    const bool written = replace(base, path, text, problem, beforeRename);
    close(lockFd);  // and with it the lock
    if (!written) return std::nullopt;
    return text;
}
