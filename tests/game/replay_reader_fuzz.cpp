// The replay reader and check under libFuzzer with AddressSanitizer and
// UndefinedBehaviorSanitizer: any bytes are read and, when they read, played again;
// neither may crash, hang or touch memory not theirs. Built by `make fuzz-replay`.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/replay_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayCheck::check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
