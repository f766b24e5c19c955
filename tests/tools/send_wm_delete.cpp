// Asks a window to close the way a window manager's close button does, by sending
// it WM_DELETE_WINDOW. The end-to-end tests run without a window manager.
// With --after-escape an Escape press and release go first, in the same flush, so
// the window receives the key and the close request in one batch of events: the
// race of a player pressing Escape while clicking the close button.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void sendKey(Display* display, Window window, int type) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.x = 10;
    event.xkey.y = 10;
    event.xkey.x_root = 10;
    event.xkey.y_root = 10;
    event.xkey.state = 0;
    event.xkey.keycode = XKeysymToKeycode(display, XK_Escape);
    event.xkey.same_screen = True;
    const long mask = type == KeyPress ? KeyPressMask : KeyReleaseMask;
    XSendEvent(display, window, True, mask, &event);
}

}  // namespace

int main(int argc, char** argv) {
    const bool escapeFirst = argc == 3 && std::strcmp(argv[1], "--after-escape") == 0;
    if (argc != 2 && !escapeFirst) {
        std::fprintf(stderr, "usage: %s [--after-escape] WINDOW_ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window window = std::strtoul(argv[argc - 1], nullptr, 0);
    if (escapeFirst) {
        sendKey(display, window, KeyPress);
        sendKey(display, window, KeyRelease);
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
