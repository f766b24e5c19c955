// Shell on the web: the page's clock; the browser shows each frame when its callback
// returns, the canvas keeps the size the page gave it, and full screen is the page's.
#include "platform/shell.h"

#include <emscripten.h>

namespace {
const double startMs = emscripten_get_now();  // ms, when the module started
}  // namespace

uint32_t Shell::elapsedMs() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now() - startMs)); }

void Shell::showFrame() {}

void Shell::askForWindowSize(int /*width*/, int /*height*/) {}

// The whole page, so that its controls stay beside the picture. A browser grants it only
// shortly after a key or a press of the player's; refused, the page stays as it is.
EM_JS(void, webSetFullScreen, (int on), {
    const page = document.documentElement;
    if (on && !document.fullscreenElement && page.requestFullscreen) {
        page.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
    }
});

void Shell::setFullScreen(bool on) { webSetFullScreen(on ? 1 : 0); }

EM_JS(int, webIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });

bool Shell::isFullScreen() { return webIsFullScreen() != 0; }
