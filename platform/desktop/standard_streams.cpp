// StandardStreams: the fds 0-2 guard that main runs first.
#include "platform/desktop/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool StandardStreams::ensureOpen() {
    bool ok = true;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower numbers are open by now, so open() returns this one.
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null == fd) continue;
        if (null < 0 || ::dup2(null, fd) < 0) ok = false;
        if (null >= 0) ::close(null);
    }
    return ok;
}
