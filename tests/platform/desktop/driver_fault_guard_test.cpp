// DriverFaultGuard: under an address-space limit a fault while it lives is one line and
// status 1; without a limit, or once it is gone, a fault stays a fault.
#include "platform/desktop/driver_fault_guard.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace {

// A limit that is finite yet never reached: the guard goes by whether there is one.
void limitAddressSpace() {
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    limit.rlim_cur = RLIM_INFINITY - 1;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}

void removeLimit() {
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}

constexpr const char* line =
    "^plasmoria: out of memory while opening the window \\(the GL driver failed under the address-space limit\\)\n$";

TEST(DriverFaultGuardDeathTest, UnderALimitAFaultIsOneLineAndStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                limitAddressSpace();
                const DriverFaultGuard guard;
                if (!guard.active()) std::_Exit(3);
                std::raise(signal);
            },
            testing::ExitedWithCode(1), line);
    }
}

// SIGABRT, which a sanitizer leaves alone (it answers SIGSEGV and SIGBUS with its report).
TEST(DriverFaultGuardDeathTest, WithoutALimitOrOnceGoneAFaultStaysAFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            removeLimit();
            const DriverFaultGuard guard;
            if (guard.active()) std::_Exit(3);
            std::raise(SIGABRT);
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(
        {
            limitAddressSpace();
            { const DriverFaultGuard guard; }
            std::raise(SIGABRT);
        },
        testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
