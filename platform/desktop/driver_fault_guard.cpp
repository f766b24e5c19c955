// DriverFaultGuard: the handlers and the one line, written with write(2) and _exit(2),
// the only calls a handler may make at such a moment.
#include "platform/desktop/driver_fault_guard.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

void onFault(int /*signal*/) {
    static constexpr char line[] =
        "plasmoria: out of memory while opening the window (the GL driver failed under the address-space limit)\n";
    const ssize_t written = ::write(2, line, sizeof line - 1);
    (void)written;  // nothing is left to do about a failed write
    ::_exit(1);
}

}  // namespace

DriverFaultGuard::DriverFaultGuard() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    struct sigaction action {};
    action.sa_handler = onFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGSEGV, &action, &previousSegv);
    sigaction(SIGBUS, &action, &previousBus);
    sigaction(SIGABRT, &action, &previousAbort);
    active_ = true;
}

DriverFaultGuard::~DriverFaultGuard() {
    if (!active_) return;
    sigaction(SIGSEGV, &previousSegv, nullptr);
    sigaction(SIGBUS, &previousBus, nullptr);
    sigaction(SIGABRT, &previousAbort, nullptr);
}
