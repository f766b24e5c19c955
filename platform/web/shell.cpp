// Shell on the web: the page's clock; the browser shows each frame when its callback
// returns, and the canvas keeps the size the page gave it.
#include "platform/shell.h"

#include <emscripten.h>

namespace {
const double startMs = emscripten_get_now();  // ms, when the module started
}  // namespace

uint32_t Shell::elapsedMs() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now() - startMs)); }

void Shell::showFrame() {}

void Shell::askForWindowSize(int /*width*/, int /*height*/) {}
