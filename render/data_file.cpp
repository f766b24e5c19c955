// DataFile: a checked open of a data file. The open itself never waits: O_NONBLOCK makes
// a FIFO with no writer open at once, and fstat on the open descriptor, not on the name,
// decides, so the file cannot change between the look and the read.
#include "render/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of another kind";
}
}  // namespace

DataFile::DataFile(const char* path) {
    if (path == nullptr) {
        why = "no file named";
        return;
    }
    const int opened = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        absent = errno == ENOENT;
        why = std::strerror(errno);
        return;
    }
    struct stat status {};
    if (::fstat(opened, &status) != 0) {
        why = std::strerror(errno);
        ::close(opened);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        why = std::string("not a regular file (") + kindOf(status.st_mode) + ")";
        ::close(opened);
        return;
    }
    // Reads of a regular file never wait anyway; the flag goes so that nothing downstream sees EAGAIN.
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags >= 0) ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
    fd = opened;
    bytes = static_cast<long long>(status.st_size);
}

DataFile::~DataFile() {
    if (fd >= 0) ::close(fd);
}

std::FILE* DataFile::releaseStream() {
    if (fd < 0) {
        if (why.empty()) why = "already handed over";
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        why = std::strerror(errno);
        return nullptr;  // the destructor still closes the descriptor
    }
    fd = -1;
    return stream;
}
