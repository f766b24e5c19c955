// QuietStderr: swaps fd 2 for /dev/null and back. Every thread writes to the same fd 2,
// so the callers hold it only around a decoder call and print their own line after it.
#include "platform/desktop/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    saved = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (saved < 0) return;  // fd 2 stays as it is: chatter beats losing stderr for good
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || ::dup2(null, 2) < 0) {
        if (null >= 0) ::close(null);
        ::close(saved);
        saved = -1;
        return;
    }
    ::close(null);
}

QuietStderr::~QuietStderr() {
    if (saved < 0) return;
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
}
