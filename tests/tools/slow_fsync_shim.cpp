// Preloaded into the game by the end-to-end tests of its writes (leftovers_e2e.sh,
// slow_disk_e2e.sh): an fsync as slow as a network or failing home folder's. A file
// whose path starts with PLASMORIA_SLOW_FSYNC_UNDER waits PLASMORIA_SLOW_FSYNC_MS
// milliseconds before the real fsync; every such call is noted in the file
// PLASMORIA_SLOW_FSYNC_LOG, "begin PATH" before the wait and "end PATH" after it, so a
// test can tell when a write is in flight. Any other file syncs as usual.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

using Fsync = int (*)(int);

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char buffer[4096];
    const ssize_t n = readlink(link, buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// One line appended whole: O_APPEND writes of a short line do not interleave.
void note(const char* what, const std::string& path) {
    const char* log = std::getenv("PLASMORIA_SLOW_FSYNC_LOG");
    if (log == nullptr || log[0] == '\0') return;
    const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string line = std::string(what) + " " + path + "\n";
    ssize_t ignored = write(fd, line.data(), line.size());
    (void)ignored;
    close(fd);
}

}  // namespace

extern "C" int fsync(int fd) {
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    const char* under = std::getenv("PLASMORIA_SLOW_FSYNC_UNDER");
    const std::string path = under != nullptr && under[0] != '\0' ? pathOf(fd) : std::string();
    const bool slow = !path.empty() && path.compare(0, std::strlen(under), under) == 0;
    if (slow) {
        note("begin", path);
        const char* ms = std::getenv("PLASMORIA_SLOW_FSYNC_MS");
        const long wait = ms != nullptr ? std::strtol(ms, nullptr, 10) : 1500;
        timespec left{wait / 1000, (wait % 1000) * 1000000};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }
    const int result = real != nullptr ? real(fd) : 0;
    const int saved = errno;
    if (slow) note("end", path);
    errno = saved;
    return result;
}
