// DesktopWindow: the class and icon land on the real X window as the desktop reads them.
#include "app/desktop_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenery/png_fixture.h"
#include "support/gl_window.h"

// Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The window's _NET_WM_ICON as the X server holds it; empty when it has none.
std::vector<unsigned long> iconOnWindow() {
    Display* display = glXGetCurrentDisplay();
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> value;
    if (XGetWindowProperty(display, glXGetCurrentDrawable(), netWmIcon, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands 32-bit items back in longs, sign-extended: keep the low 32 bits.
            const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i) value.push_back(longs[i] & 0xFFFFFFFFul);
        }
        XFree(data);
    }
    return value;
}

void deleteIcon() {
    Display* display = glXGetCurrentDisplay();
    XDeleteProperty(display, glXGetCurrentDrawable(), XInternAtom(display, "_NET_WM_ICON", False));
    XSync(display, False);
}

TEST(DesktopWindow, IconPropertyIsSizeThenArgbRowsFromTheTop) {
    // 2 x 2: red opaque, green half, blue clear, white opaque.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
    const std::vector<unsigned long> expected = {2, 2, 0xFFFF0000ul, 0x8000FF00ul, 0x000000FFul, 0xFFFFFFFFul};
    EXPECT_EQ(DesktopWindow::iconProperty(rgba, 2, 2), expected);
    EXPECT_EQ(DesktopWindow::iconProperty(rgba, 0, 0), (std::vector<unsigned long>{0, 0}));
}

TEST(DesktopWindow, SetsTheClassAndTheIconOnTheWindow) {
    ensureGlWindow();
    deleteIcon();
    const std::string file = artifactPath("desktop_window_icon.png");
    // 3 x 2, every pixel its own colour, so rows or channels out of place show.
    const std::vector<uint8_t> pixels = {10, 20, 30, 255, 40, 50, 60, 200, 70, 80, 90, 0,
                                         100, 110, 120, 255, 130, 140, 150, 1, 160, 170, 180, 90};
    ASSERT_TRUE(writeRgbaPng(file, 3, 2, pixels));
    ASSERT_TRUE(DesktopWindow::identify("plasmoria", "Plasmoria", file.c_str()));

    Display* display = glXGetCurrentDisplay();
    XSync(display, False);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, glXGetCurrentDrawable(), &hint), 0);
    EXPECT_STREQ(hint.res_name, "plasmoria");
    EXPECT_STREQ(hint.res_class, "Plasmoria");
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(iconOnWindow(), DesktopWindow::iconProperty(pixels.data(), 3, 2));
}

TEST(DesktopWindow, AMissingIconIsNamedAndTheClassIsSetAllTheSame) {
    ensureGlWindow();
    deleteIcon();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DesktopWindow::identify("other", "Other", "images/no_such_icon.png"));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.rfind("plasmoria: cannot load images/no_such_icon.png: ", 0), 0u) << printed;
    Display* display = glXGetCurrentDisplay();
    XSync(display, False);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, glXGetCurrentDrawable(), &hint), 0);
    EXPECT_STREQ(hint.res_class, "Other");
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_TRUE(iconOnWindow().empty());
}

}  // namespace
