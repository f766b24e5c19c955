// DesktopWindow: the class and icon land on the real X window as the desktop reads them.
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/window_icon.h"

#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/png_fixture.h"
#include "support/gl_window.h"
#include "support/png_writer.h"

// Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A property of the window as the X server holds it: the name of its type, 32-bit items
// in `numbers`, 8-bit ones in `text`; all empty when the window has none.
struct Property {
    std::string type;
    std::vector<unsigned long> numbers;
    std::string text;
};

Property propertyOnWindow(const char* name) {
    Display* display = glXGetCurrentDisplay();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Property property;
    if (XGetWindowProperty(display, glXGetCurrentDrawable(), XInternAtom(display, name, False), 0, 1 << 20, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands 32-bit items back in longs, sign-extended: keep the low 32 bits.
            const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i) property.numbers.push_back(longs[i] & 0xFFFFFFFFul);
        } else if (format == 8) {
            property.text.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
        char* typeName = XGetAtomName(display, type);
        property.type = typeName;
        XFree(typeName);
    }
    return property;
}

std::vector<unsigned long> iconOnWindow() { return propertyOnWindow("_NET_WM_ICON").numbers; }

void deleteIcon() {
    Display* display = glXGetCurrentDisplay();
    XDeleteProperty(display, glXGetCurrentDrawable(), XInternAtom(display, "_NET_WM_ICON", False));
    XSync(display, False);
}

TEST(DesktopWindow, SetsTheClassAndTheIconOnTheWindow) {
    ensureGlWindow();
    deleteIcon();
    const std::string file = artifactPath("desktop_window_icon.png");
    // 3 x 2, every pixel its own colour, so rows or channels out of place show.
    const std::vector<uint8_t> pixels = {10, 20, 30, 255, 40, 50, 60, 200, 70, 80, 90, 0,
                                         100, 110, 120, 255, 130, 140, 150, 1, 160, 170, 180, 90};
    ASSERT_TRUE(writeRgbaPng(file, 3, 2, pixels));
    DesktopWindow::prepare("plasmoria", "Plasmoria", "Plasmoria", file.c_str());
    ASSERT_TRUE(DesktopWindow::finish());

    Display* display = glXGetCurrentDisplay();
    XSync(display, False);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, glXGetCurrentDrawable(), &hint), 0);
    EXPECT_STREQ(hint.res_name, "plasmoria");
    EXPECT_STREQ(hint.res_class, "Plasmoria");
    XFree(hint.res_name);
    XFree(hint.res_class);
    std::vector<unsigned long> expected;
    WindowIcon::appendImage(expected, pixels.data(), 3, 2);
    EXPECT_EQ(iconOnWindow(), expected);
}

TEST(DesktopWindow, AMissingIconIsNamedAndTheClassIsSetAllTheSame) {
    ensureGlWindow();
    deleteIcon();
    testing::internal::CaptureStderr();
    DesktopWindow::prepare("other", "Other", "Other", "images/no_such_icon.png");
    EXPECT_TRUE(DesktopWindow::finish());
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

TEST(DesktopWindow, APictureTooLargeForOneRequestIsScaledAndEveryNameIsSet) {
    ensureGlWindow();
    deleteIcon();
    // 2048 x 2048 at 16 bits a sample: 16 MiB of pixels in one property would be more than
    // the X server takes in one request. Top half opaque white, bottom half clear.
    constexpr int side = 2048;
    std::vector<uint8_t> rows(static_cast<size_t>(side) * side * 8, 0);
    std::fill(rows.begin(), rows.begin() + rows.size() / 2, 0xFF);
    const std::string file = processArtifactPath("desktop_window_large_icon.png");
    ASSERT_TRUE(writePng(file, side, side, PNG_COLOR_TYPE_RGB_ALPHA, 16, rows));
    testing::internal::CaptureStderr();
    DesktopWindow::prepare("plasmoria", "Plasmoria", "Plasmoria \u00b5", file.c_str());
    ASSERT_TRUE(DesktopWindow::finish());
    Display* display = glXGetCurrentDisplay();
    XSync(display, False);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const std::vector<unsigned long> icon = iconOnWindow();
    std::vector<std::string> sizes;
    for (size_t i = 0; i + 2 <= icon.size(); i += 2 + icon[i] * icon[i + 1]) {
        sizes.push_back(std::to_string(icon[i]) + "x" + std::to_string(icon[i + 1]));
        // The first row of each image is opaque white, the last clear.
        if (i + 2 + icon[i] * icon[i + 1] <= icon.size()) {
            EXPECT_EQ(icon[i + 2], 0xFFFFFFFFul) << sizes.back();
            EXPECT_EQ(icon[i + 1 + icon[i] * icon[i + 1]] >> 24, 0u) << sizes.back();
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"16x16", "32x32", "48x48", "64x64"}));

    const Property title = propertyOnWindow("_NET_WM_NAME");
    EXPECT_EQ(title.text, "Plasmoria \u00b5");
    EXPECT_EQ(title.type, "UTF8_STRING");
    EXPECT_EQ(propertyOnWindow("_NET_WM_PID").numbers,
              (std::vector<unsigned long>{static_cast<unsigned long>(getpid())}));
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const Property machine = propertyOnWindow("WM_CLIENT_MACHINE");
    EXPECT_EQ(machine.text, host);
    EXPECT_EQ(machine.type, "STRING");
}

}  // namespace
