// TemporaryFile: unguessable names, exclusive creation that follows no link, and the
// sweep of leftovers by the same names.
#include "platform/desktop/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

namespace {

constexpr int randomDigits = 16;  // hex digits: 64 bits
constexpr int attempts = 16;      // names tried before giving up: each one taken is a 2^-64 chance

// 64 bits from the system's random source; false when it gives none. Nothing here
// touches the simulation's own sequence of random numbers.
bool randomBits(uint64_t& out) {
    ssize_t got = -1;
    do {
        got = getrandom(&out, sizeof out, 0);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof out)) return true;
    const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    got = read(fd, &out, sizeof out);
    close(fd);
    return got == static_cast<ssize_t>(sizeof out);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Whether the process is gone: no process has that id now. One of another user's is
// there (EPERM), and so is this one.
bool processGone(long pid) { return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string TemporaryFile::name(const std::string& stem, long pid, uint64_t random) {
    char tail[64];
    std::snprintf(tail, sizeof tail, ".%ld-%016" PRIx64 ".tmp", pid, random);
    return "." + stem + tail;
}

bool TemporaryFile::parse(const std::string& fileName, const std::string& stem, long& pid) {
    const std::string head = "." + stem + ".";
    const std::string end = ".tmp";
    if (fileName.size() < head.size() + 1 + 1 + randomDigits + end.size()) return false;
    if (fileName.compare(0, head.size(), head) != 0) return false;
    if (fileName.compare(fileName.size() - end.size(), end.size(), end) != 0) return false;
    const std::string middle = fileName.substr(head.size(), fileName.size() - head.size() - end.size());
    // <pid>-<digits>: the process id in decimal, at most ten digits, no leading zero.
    const size_t dash = middle.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 10 || middle[0] == '0') return false;
    if (middle.size() - dash - 1 != randomDigits) return false;
    long value = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (middle[i] < '0' || middle[i] > '9') return false;
        value = value * 10 + (middle[i] - '0');
    }
    for (size_t i = dash + 1; i < middle.size(); ++i) {
        if (!isHexDigit(middle[i])) return false;
    }
    pid = value;
    return true;
}

int TemporaryFile::create(const std::string& folder, const std::string& stem, unsigned mode, std::string& path,
                          int& error, const RandomSource& random) {
    const std::string prefix = (folder == "/" ? "" : folder) + "/";
    error = EEXIST;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        uint64_t bits = 0;
        if (!(random ? random(bits) : randomBits(bits))) {
            error = EIO;
            path.clear();
            return -1;
        }
        path = prefix + name(stem, static_cast<long>(getpid()), bits);
        // O_EXCL never opens what is there, a symlink included; O_NOFOLLOW says so twice.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode));
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST) break;
    }
    path.clear();
    return -1;
}

std::vector<std::string> TemporaryFile::removeLeftovers(const std::string& folder,
                                                        const std::vector<std::string>& stems, std::time_t now) {
    std::vector<std::string> removed;
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return removed;
    DIR* listing = fdopendir(folderFd);
    if (listing == nullptr) {
        close(folderFd);
        return removed;
    }
    const uid_t me = geteuid();
    std::vector<std::string> due;
    while (const dirent* entry = readdir(listing)) {
        const std::string fileName = entry->d_name;
        long pid = 0;
        bool ours = false;
        for (const std::string& stem : stems) ours = ours || parse(fileName, stem, pid);
        if (!ours) continue;
        struct stat info {};
        if (fstatat(folderFd, fileName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != me) continue;
        if (processGone(pid) || now - info.st_mtime > leftoverSeconds) due.push_back(fileName);
    }
    for (const std::string& fileName : due) {
        if (unlinkat(folderFd, fileName.c_str(), 0) == 0) removed.push_back(fileName);
    }
    closedir(listing);  // closes folderFd too
    return removed;
}
