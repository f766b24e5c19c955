// DriverFaultGuard: while it lives, and only when the process runs under an address-space
// limit (ulimit -v), a fault inside the GL driver ends the game with one line and status 1
// instead of a signal and a core. Mesa, creating a context close to such a limit, uses
// memory it was refused without checking (seen as SIGSEGV at 390 and 470 MB); nothing of
// ours runs there to see the refusal. Held only around glutCreateWindow and the first GL
// call after it (GlCheck), where Mesa completes the context: a fault anywhere else is a
// fault to report as one.
#pragma once

#include <csignal>

class DriverFaultGuard {
public:
    DriverFaultGuard();   // catches SIGSEGV, SIGBUS and SIGABRT when RLIMIT_AS is finite
    ~DriverFaultGuard();  // puts the previous handlers back
    DriverFaultGuard(const DriverFaultGuard&) = delete;
    DriverFaultGuard& operator=(const DriverFaultGuard&) = delete;

    bool active() const { return active_; }

private:
    bool active_ = false;
    struct sigaction previousSegv {};
    struct sigaction previousBus {};
    struct sigaction previousAbort {};
};
