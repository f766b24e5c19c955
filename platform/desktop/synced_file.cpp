// SyncedFile: mkdir -p, and a write that is whole and synced before it counts.
#include "platform/desktop/synced_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool SyncedFile::makeFolders(const std::string& base, const std::string& folder, unsigned mode, std::string& failedAt,
                             int& error) {
    // Without its trailing slashes "/home/a/" becomes "/home/a", so under.size() is where the next
    // slash of folder must stand.
    std::string under = base;
    while (!under.empty() && under.back() == '/') under.pop_back();  // "/" becomes ""
    struct stat info {};
    if (!under.empty() && stat(under.c_str(), &info) != 0) {
        failedAt = base;
        error = errno;
        return false;
    }
    if (!under.empty() && !S_ISDIR(info.st_mode)) {
        failedAt = base;
        error = ENOTDIR;
        return false;
    }
    if (folder == under) return true;
    // The slash is part of the comparison, so that "/home/ab" does not pass as lying under
    // "/home/a". An empty base is refused by name, since it would otherwise look like "/".
    if (base.empty() || folder.compare(0, under.size() + 1, under + "/") != 0) {
        failedAt = folder;
        error = EINVAL;  // not under base: nothing of it is made
        return false;
    }
    // With base "/home/a" and folder "/home/a/x/y" this makes "/home/a/x", then the whole path
    // once find returns npos. Parts ending in a slash, from a doubled or trailing one, are
    // skipped.
    for (size_t slash = folder.find('/', under.size() + 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && part.back() != '/' && mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 &&
            errno != EEXIST) {
            failedAt = part;
            error = errno;
            return false;
        }
        if (slash == std::string::npos) break;
    }
    // mkdir also gives EEXIST when a plain file has the name, so only this look tells whether a
    // folder is there.
    if (stat(folder.c_str(), &info) != 0) {
        failedAt = folder;
        error = errno;
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        failedAt = folder;
        error = ENOTDIR;
        return false;
    }
    return true;
}

bool SyncedFile::writeAndClose(int fd, const void* data, size_t size, int& error) {
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    bool good = true;
    while (good && done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno. It counts as EIO, or the loop could go round for ever.
        if (n <= 0) {
            good = false;
            error = n < 0 ? errno : EIO;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (good && fsync(fd) != 0) {
        good = false;
        error = errno;
    }
    // close runs even after a failure, but its error is reported only if nothing failed earlier.
    if (close(fd) != 0 && good) {
        good = false;
        error = errno;
    }
    return good;
}
