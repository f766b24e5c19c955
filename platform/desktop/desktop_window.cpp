// DesktopWindow: sets WM_CLASS, _NET_WM_NAME, _NET_WM_PID, WM_CLIENT_MACHINE and
// _NET_WM_ICON through Xlib on GLUT's window, before its first map.
#include "platform/desktop/desktop_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/memory_shortage.h"
#include "platform/desktop/window_icon.h"
#include "render/say_line.h"
#include "render/png_loader.h"

namespace {

// What prepare asked for, until a map or finish applies it.
struct Identity {
    bool pending = false;
    std::string instanceName, className, title, iconFile;
};

// The window system's: the XMapWindow that Xlib's callers reach comes here with no word
// of which window it maps, so the names wait for it in this one place.
Identity& prepared() {
    static Identity identity;
    return identity;
}

// Sets every property of the identity on the window.
void identifyWindow(Display* display, Window window, const char* instanceName, const char* className,
                    const char* title, const char* iconFile) {
    std::string instance = instanceName;
    std::string windowClass = className;
    XClassHint hint;
    hint.res_name = instance.data();
    hint.res_class = windowClass.data();
    XSetClassHint(display, window, &hint);

    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));

    // _NET_WM_PID means something only beside the machine's name, so both go together.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        char* names[] = {host};
        XTextProperty machine;
        if (XStringListToTextProperty(names, 1, &machine) != 0) {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
            const unsigned long pid = static_cast<unsigned long>(getpid());
            XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        }
    }

    PngRawInfo icon;
    if (pngLoadRgba(iconFile, &icon)) {
        const std::vector<unsigned long> value = WindowIcon::property(icon.data, icon.width, icon.height);
        std::free(icon.data);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(value.data()),
                        static_cast<int>(value.size()));
    }
    XFlush(display);
}

bool isTopLevel(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    return parent == root;
}

void applyPrepared(Display* display, Window window) {
    Identity& identity = prepared();
    identity.pending = false;
    identifyWindow(display, window, identity.instanceName.c_str(), identity.className.c_str(),
                   identity.title.c_str(), identity.iconFile.c_str());
}

}  // namespace

// freeglut creates, names and maps its window inside glutCreateWindow, with no call of
// ours in between, yet window managers read WM_CLASS, _NET_WM_PID and the icon when a
// window is first mapped (the ICCCM wants them set before). So the program defines
// XMapWindow itself: the dynamic linker binds GLUT's call to this definition, which names
// the prepared top-level window and then hands over to Xlib's own XMapWindow, found with
// dlsym(RTLD_NEXT). Every other window, and every later map, passes straight through.
extern "C" int XMapWindow(Display* display, Window window) {
    using MapFunction = int (*)(Display*, Window);
    static const auto xlibMap = reinterpret_cast<MapFunction>(dlsym(RTLD_NEXT, "XMapWindow"));
    // Called from GLUT's C code: an exception must not leave this frame.
    if (prepared().pending && isTopLevel(display, window)) {
        MemoryShortage::guard("opening the window", [&] { applyPrepared(display, window); });
    }
    if (xlibMap == nullptr) {
        sayLine("cannot find Xlib's XMapWindow: %s", dlerror());
        return 0;
    }
    return xlibMap(display, window);
}

void DesktopWindow::prepare(const char* instanceName, const char* className, const char* title,
                            const char* iconFile) {
    prepared() = {true, instanceName, className, title, iconFile};
}

bool DesktopWindow::finish() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) return false;
    if (prepared().pending) applyPrepared(display, window);
    return true;
}
