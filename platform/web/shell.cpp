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
// shortly after a key or a press of the player's: asked otherwise it refuses, with a
// warning in the console. A game started full screen (as the player left it) asks before
// any, so the page waits for the player's first key or press; F11 and the bar's Full
// screen button are left alone then, as they toggle full screen themselves.
EM_JS(void, webSetFullScreen, (int on), {
    const page = document.documentElement;
    const state = Module.plasmoriaFullScreen = Module.plasmoriaFullScreen || {};
    const events = ['pointerdown', 'pointerup', 'keydown'];
    const stopWaiting = () => {
        for (const type of events) window.removeEventListener(type, state.waiting, true);
        state.waiting = null;
    };
    if (state.waiting) stopWaiting();
    if (!on) {
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        return;
    }
    if (document.fullscreenElement || !page.requestFullscreen) return;
    const ask = () => page.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    if (!navigator.userActivation || navigator.userActivation.isActive) {
        ask();
        return;
    }
    state.waiting = (event) => {
        if (!navigator.userActivation.isActive || event.key === 'F11' ||
            (event.target instanceof Element && event.target.closest('#full-screen'))) {
            return;
        }
        stopWaiting();
        if (!document.fullscreenElement) ask();
    };
    for (const type of events) window.addEventListener(type, state.waiting, true);
});

void Shell::setFullScreen(bool on) { webSetFullScreen(on ? 1 : 0); }

EM_JS(int, webIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });

bool Shell::isFullScreen() { return webIsFullScreen() != 0; }

EM_JS(int, webPrefersReducedMotion, (), {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

bool Shell::prefersCalmMotion() { return webPrefersReducedMotion() != 0; }

EM_JS(void, webOfferShare, (const char* text), {
    Module.plasmoriaShareText = UTF8ToString(text);
    if (Module.onShareOffered) Module.onShareOffered(Module.plasmoriaShareText);
});

void Shell::offerShare(const std::string& text) { webOfferShare(text.c_str()); }
