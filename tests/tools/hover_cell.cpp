// Finds a cell in the lens of a running game's window and moves the pointer onto it in
// one go. Cells drift fast enough that a screenshot read by a script is out of date by
// the time the pointer arrives; reading the window and warping here takes milliseconds.
// Prints the cell's centre in picture pixels (1024x768), or exits 1 when none shows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The middle of the lens in picture pixels, away from its rim and the glass case.
constexpr int lensLeft = 150, lensTop = 110, lensWidth = 560, lensHeight = 540;
constexpr double minSaturation = 0.25;  // cells are coloured; the field and water nearly grey
constexpr int maxCellSize = 150;        // picture pixels; larger blobs are clusters of cells
constexpr int minCellArea = 300;        // picture pixels

struct Blob {
    int area = 0;
    double sumX = 0, sumY = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s WINDOW_ID PICTURE_LEFT PICTURE_TOP PICTURE_WIDTH PICTURE_HEIGHT\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    const double scaleX = std::atof(argv[4]) / 1024.0, scaleY = std::atof(argv[5]) / 768.0;

    // Window pixel of a picture pixel's centre.
    const auto windowX = [&](double x) { return static_cast<int>(left + (x + 0.5) * scaleX); };
    const auto windowY = [&](double y) { return static_cast<int>(top + (y + 0.5) * scaleY); };

    const int x0 = windowX(lensLeft), y0 = windowY(lensTop);
    const int width = windowX(lensLeft + lensWidth) - x0, height = windowY(lensTop + lensHeight) - y0;
    XImage* image = XGetImage(display, window, x0, y0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "%s: cannot read the window\n", argv[0]);
        return 2;
    }
    // Coloured pixels on the picture's own grid, then 4-connected blobs of them.
    std::vector<char> coloured(static_cast<size_t>(lensWidth) * lensHeight, 0);
    for (int y = 0; y < lensHeight; ++y) {
        for (int x = 0; x < lensWidth; ++x) {
            const unsigned long p = XGetPixel(image, windowX(lensLeft + x) - x0, windowY(lensTop + y) - y0);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            coloured[static_cast<size_t>(y) * lensWidth + x] = hi > 0 && (hi - lo) > minSaturation * hi;
        }
    }
    XDestroyImage(image);

    Blob best;
    std::vector<int> stack;
    for (int start = 0; start < lensWidth * lensHeight; ++start) {
        if (!coloured[start]) continue;
        Blob blob;
        coloured[start] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % lensWidth, y = i / lensWidth;
            ++blob.area;
            blob.sumX += x;
            blob.sumY += y;
            blob.minX = std::min(blob.minX, x);
            blob.maxX = std::max(blob.maxX, x);
            blob.minY = std::min(blob.minY, y);
            blob.maxY = std::max(blob.maxY, y);
            const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < lensWidth ? i + 1 : -1, y > 0 ? i - lensWidth : -1,
                                 y + 1 < lensHeight ? i + lensWidth : -1};
            for (int n : next) {
                if (n >= 0 && coloured[n]) {
                    coloured[n] = 0;
                    stack.push_back(n);
                }
            }
        }
        const bool whole = blob.minX > 0 && blob.minY > 0 && blob.maxX < lensWidth - 1 && blob.maxY < lensHeight - 1;
        const bool single = blob.maxX - blob.minX < maxCellSize && blob.maxY - blob.minY < maxCellSize;
        if (whole && single && blob.area >= minCellArea && blob.area > best.area) best = blob;
    }
    if (best.area == 0) {
        XCloseDisplay(display);
        return 1;
    }
    const double cx = lensLeft + best.sumX / best.area, cy = lensTop + best.sumY / best.area;
    XWarpPointer(display, None, window, 0, 0, 0, 0, windowX(cx), windowY(cy));
    XFlush(display);
    XCloseDisplay(display);
    std::printf("%d %d\n", static_cast<int>(cx), static_cast<int>(cy));
    return 0;
}
