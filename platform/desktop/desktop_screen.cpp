// DesktopScreen: _NET_WORKAREA of the current desktop and the frame extents that the
// window manager reports for a window it has not mapped (_NET_REQUEST_FRAME_EXTENTS).
#include "platform/desktop/desktop_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/desktop/work_area.h"

namespace {

// Long a window manager may take to answer a frame request; one that takes longer gets
// the estimate. Openbox answers within a few milliseconds.
constexpr int answerMs = 500;

// A 32-bit property as longs (Xlib's format for them), empty when absent or not CARDINAL/ATOM.
std::vector<long> longsOf(Display* display, Window window, const char* name, Atom type) {
    std::vector<long> values;
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (actualType == type && format == 32) {
            const long* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + count);
        }
        XFree(data);
    }
    return values;
}

bool supports(Display* display, Window root, const char* name) {
    const Atom wanted = XInternAtom(display, name, True);
    if (wanted == None) return false;
    for (long atom : longsOf(display, root, "_NET_SUPPORTED", XA_ATOM)) {
        if (static_cast<Atom>(atom) == wanted) return true;
    }
    return false;
}

// A window manager that follows the extended hints names its check window on the root.
bool windowManagerRuns(Display* display, Window root) {
    return !longsOf(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

bool frameExtentsOf(Display* display, Window window, FrameExtents& frame) {
    const std::vector<long> v = longsOf(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (v.size() < 4) return false;
    frame = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                         static_cast<int>(v[3])};
    return true;
}

// Asks the window manager for the frame of a normal window of the game's size, which is
// never mapped, and waits a little for the answer.
bool requestFrameExtents(Display* display, Window root, FrameExtents& frame) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window probe = XCreateWindow(display, root, 0, 0, WindowFit::baseWidth, WindowFit::baseHeight, 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWEventMask, &attributes);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);

    bool answered = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerMs);
    while (!answered) {
        while (!answered && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == PropertyNotify && event.xproperty.window == probe &&
                       frameExtentsOf(display, probe, frame);
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - std::chrono::steady_clock::now());
        if (answered || left.count() <= 0) break;
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    XDestroyWindow(display, probe);
    return answered;
}

const char* displayName(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0) return argv[i + 1];
    }
    return nullptr;  // Xlib takes DISPLAY
}

}  // namespace

WindowFit DesktopScreen::fitWindow(int argc, char** argv) {
    Display* display = XOpenDisplay(displayName(argc, argv));
    if (display == nullptr) return WindowFit();  // GLUT will say why it cannot open it
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);

    // The work area of the current desktop (four values a desktop), else the whole screen.
    long area[4] = {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    const std::vector<long> areas = longsOf(display, root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<long> current = longsOf(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const size_t desktop = current.empty() || current[0] < 0 ? 0 : static_cast<size_t>(current[0]);
    if (areas.size() >= 4 * (desktop + 1)) {
        std::memcpy(area, &areas[4 * desktop], sizeof area);
    } else if (areas.size() >= 4) {
        std::memcpy(area, areas.data(), sizeof area);
    }

    FrameExtents frame;
    if (windowManagerRuns(display, root)) {
        if (!supports(display, root, "_NET_REQUEST_FRAME_EXTENTS") || !requestFrameExtents(display, root, frame)) {
            frame = estimatedFrame;
        }
    }
    const int screenWidth = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    XCloseDisplay(display);
    // The window manager's word goes only as far as the screen does (a 100000x100000 area
    // once gave a window whose size wrapped at 16 bits).
    const WorkArea work(area[0], area[1], area[2], area[3], screenWidth, screenHeight);
    return WindowFit(work.x(), work.y(), work.width(), work.height(), frame)
        .limitedTo(screenWidth - frame.left - frame.right, screenHeight - frame.top - frame.bottom);
}
