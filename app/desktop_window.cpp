// DesktopWindow: sets WM_CLASS and _NET_WM_ICON through Xlib on GLUT's window.
#include "app/desktop_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>

#include "scenery/png_loader.h"

// Gives the current GLX drawable its class, then its icon: the decoded PNG is packed by
// iconProperty into the longs that replace the window's icon property. Without a current display
// and drawable nothing is sent.
std::vector<unsigned long> DesktopWindow::iconProperty(const unsigned char* rgba, uint32_t width,
                                                       uint32_t height) {
    std::vector<unsigned long> value;
    value.reserve(2 + static_cast<size_t>(width) * height);
    value.push_back(width);
    value.push_back(height);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const unsigned char* p = rgba + i * 4;
        // Widened before shifting, since an alpha of 128 or more shifted by 24 would overflow an
        // int. Bytes 10 20 30 FF (hex) become 0xFF102030.
        value.push_back((static_cast<unsigned long>(p[3]) << 24) | (static_cast<unsigned long>(p[0]) << 16) |
                        (static_cast<unsigned long>(p[1]) << 8) | p[2]);
    }
    return value;
}

bool DesktopWindow::identify(const char* instanceName, const char* className, const char* iconFile) {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) return false;

    // XClassHint takes non-const char pointers, so these writable copies must live until
    // XSetClassHint returns.
    std::string instance = instanceName;
    std::string windowClass = className;
    XClassHint hint;
    hint.res_name = instance.data();
    hint.res_class = windowClass.data();
    XSetClassHint(display, window, &hint);

    PngRawInfo icon;
    if (pngLoadRgba(iconFile, &icon)) {
        const std::vector<unsigned long> value = iconProperty(icon.data, icon.width, icon.height);
        std::free(icon.data);
        const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
        // Format 32 counts entries, not bytes: a 48x48 icon passes 2 + 2304 = 2306.
        XChangeProperty(display, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
    }
    // Xlib buffers requests; this sends them now.
    XFlush(display);
    return true;
}
