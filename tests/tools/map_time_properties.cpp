// Logs what a window manager sees of the next top-level window: its creation, the
// property changes it is told of, and the properties present at the instant the client
// asks for the map. It takes the window manager's place (SubstructureRedirect on the
// root), so the client's map arrives here as a MapRequest and nothing else can have
// changed the window between that request and the reading: the server handles the
// client's requests in order. It then maps the window as asked, logs the MapNotify and
// exits 0; status 1 when no window asked for a map within the time limit, 2 on misuse
// or when another client already manages the windows.
// Usage: map_time_properties SECONDS   (prints "listening" once it has the root)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool redirectRefused = false;

int noteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) redirectRefused = true;
    return 0;
}

// A property's bytes as the server holds them; empty when the window has none.
std::string propertyBytes(Display* display, Window window, const char* name, Atom* type, int* format,
                          unsigned long* items) {
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    *items = 0;
    *format = 0;
    std::string bytes;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 22, False,
                           AnyPropertyType, type, format, items, &remaining, &data) == Success &&
        data != nullptr) {
        const size_t itemBytes = *format == 32 ? sizeof(long) : static_cast<size_t>(*format / 8);
        bytes.assign(reinterpret_cast<const char*>(data), *items * itemBytes);
        XFree(data);
    }
    return bytes;
}

// One line per property the desktop reads at map time: its name, then its value, or
// "(none)".
void logProperties(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    for (const char* name : {"WM_CLASS", "WM_CLIENT_MACHINE", "_NET_WM_NAME"}) {
        std::string value = propertyBytes(display, window, name, &type, &format, &items);
        if (value.empty()) {
            std::printf("  %s (none)\n", name);
            continue;
        }
        for (char& c : value) {
            if (c == '\0') c = ' ';
        }
        while (!value.empty() && value.back() == ' ') value.pop_back();
        char* typeName = XGetAtomName(display, type);
        std::printf("  %s %s \"%s\"\n", name, typeName, value.c_str());
        XFree(typeName);
    }
    std::string pid = propertyBytes(display, window, "_NET_WM_PID", &type, &format, &items);
    if (format == 32 && items == 1) {
        std::printf("  _NET_WM_PID %lu\n", *reinterpret_cast<const unsigned long*>(pid.data()) & 0xFFFFFFFFul);
    } else {
        std::printf("  _NET_WM_PID (none)\n");
    }
    // The icon's sizes, each image's width and height followed by its pixels.
    std::string icon = propertyBytes(display, window, "_NET_WM_ICON", &type, &format, &items);
    std::printf("  _NET_WM_ICON");
    if (format != 32 || items == 0) std::printf(" (none)");
    const unsigned long* longs = reinterpret_cast<const unsigned long*>(icon.data());
    for (unsigned long i = 0; format == 32 && i + 2 <= items;) {
        const unsigned long width = longs[i] & 0xFFFFFFFFul, height = longs[i + 1] & 0xFFFFFFFFul;
        std::printf(" %lux%lu", width, height);
        i += 2 + width * height;
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SECONDS\n", argv[0]);
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSetErrorHandler(noteError);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (redirectRefused) {
        std::fprintf(stderr, "%s: another client manages the windows\n", argv[0]);
        return 2;
    }
    std::printf("listening\n");
    std::fflush(stdout);

    Window mapped = 0;
    while (true) {
        if (XPending(display) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                std::printf("timeout\n");
                return 1;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case CreateNotify:
                std::printf("create 0x%lx\n", event.xcreatewindow.window);
                // Changes made before this selection reach the server first and go unlogged;
                // the reading at the map request is what counts.
                XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
                break;
            case PropertyNotify: {
                char* name = XGetAtomName(display, event.xproperty.atom);
                std::printf("property %s%s\n", name, event.xproperty.state == PropertyDelete ? " deleted" : "");
                XFree(name);
                break;
            }
            case ConfigureRequest: {
                // Done as asked, as a window manager without decorations would.
                const XConfigureRequestEvent& request = event.xconfigurerequest;
                XWindowChanges changes{request.x, request.y, request.width, request.height,
                                       request.border_width, request.above, request.detail};
                XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
                break;
            }
            case MapRequest:
                std::printf("map-request 0x%lx\n", event.xmaprequest.window);
                logProperties(display, event.xmaprequest.window);
                mapped = event.xmaprequest.window;
                XMapWindow(display, mapped);
                break;
            case MapNotify:
                if (event.xmap.window == mapped) {
                    std::printf("map-notify 0x%lx\n", mapped);
                    XCloseDisplay(display);
                    return 0;
                }
                break;
            default:
                break;
        }
        std::fflush(stdout);
    }
}
