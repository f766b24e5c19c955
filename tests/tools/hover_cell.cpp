// Finds a cell in the lens of a running game's window and moves the pointer onto it in
// one go. Cells drift fast enough that a screenshot read by a script is out of date by
// the time the pointer arrives; reading the window and warping here takes milliseconds.
// Prints the cell's centre in picture pixels (1024x768), or exits 1 when none shows.
// With --list it only looks and prints the centre of every whole cell, one a line.
// With --near X Y it only looks and moves nothing: it prints the centre of the whole
// cell nearest to that picture pixel (-1 -1 when none shows) and the percentage of
// cell pixels within 20 pixels of the point, which stays high while cells that touch
// (and so are not whole cells on their own) cover it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The middle of the lens in picture pixels, away from its rim and the glass case.
constexpr int lensLeft = 150, lensTop = 110, lensWidth = 560, lensHeight = 540;
constexpr double minSaturation = 0.25;  // cells are coloured; the field and water nearly grey
constexpr int maxCellSize = 150;        // picture pixels; larger blobs are clusters of cells
constexpr int minCellArea = 300;        // picture pixels
constexpr int coverRadius = 20;         // picture pixels, for --near

// The selection ring is drawn in an opaque bright aqua, unlike the see-through cells; its
// pixels are left out, so that a ring touching its cell does not pull the cell's middle.
bool selectorPixel(int r, int g, int b) { return r < 160 && g > 200 && b > 220; }

struct Cell {
    double x = 0, y = 0;  // picture pixels
    int area = 0;
};

class Lens {
public:
    Lens(Display* display, Window window, int left, int top, double width, double height)
        : display(display), window(window), left(left), top(top), scaleX(width / 1024.0), scaleY(height / 768.0) {}

    // Window pixel of a picture pixel's centre.
    int windowX(double x) const { return static_cast<int>(left + (x + 0.5) * scaleX); }
    int windowY(double y) const { return static_cast<int>(top + (y + 0.5) * scaleY); }

    // Reads which lens pixels belong to cells, on the picture's own grid.
    bool read() {
        const int x0 = windowX(lensLeft), y0 = windowY(lensTop);
        const int width = windowX(lensLeft + lensWidth) - x0, height = windowY(lensTop + lensHeight) - y0;
        XImage* image = XGetImage(display, window, x0, y0, width, height, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        coloured.assign(static_cast<size_t>(lensWidth) * lensHeight, 0);
        for (int y = 0; y < lensHeight; ++y) {
            for (int x = 0; x < lensWidth; ++x) {
                const unsigned long p = XGetPixel(image, windowX(lensLeft + x) - x0, windowY(lensTop + y) - y0);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
                coloured[index(x, y)] = hi > 0 && (hi - lo) > minSaturation * hi && !selectorPixel(r, g, b);
            }
        }
        XDestroyImage(image);
        return true;
    }

    // Percentage of cell pixels within coverRadius of a picture pixel.
    int coverAround(double px, double py) const {
        int covered = 0, around = 0;
        for (int dy = -coverRadius; dy <= coverRadius; ++dy) {
            for (int dx = -coverRadius; dx <= coverRadius; ++dx) {
                const int x = static_cast<int>(px) + dx - lensLeft, y = static_cast<int>(py) + dy - lensTop;
                if (dx * dx + dy * dy > coverRadius * coverRadius || x < 0 || y < 0 || x >= lensWidth ||
                    y >= lensHeight) {
                    continue;
                }
                ++around;
                covered += coloured[index(x, y)];
            }
        }
        return around > 0 ? 100 * covered / around : 0;
    }

    // Whole single cells: 4-connected blobs of cell pixels, not cut by the lens's edge,
    // small enough to be one cell and large enough not to be an organelle.
    std::vector<Cell> cells() const {
        std::vector<char> left = coloured;
        std::vector<Cell> found;
        std::vector<int> stack;
        for (int start = 0; start < lensWidth * lensHeight; ++start) {
            if (!left[static_cast<size_t>(start)]) continue;
            int area = 0, minX = lensWidth, minY = lensHeight, maxX = -1, maxY = -1;
            double sumX = 0, sumY = 0;
            left[static_cast<size_t>(start)] = 0;
            stack.push_back(start);
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                const int x = i % lensWidth, y = i / lensWidth;
                ++area;
                sumX += x;
                sumY += y;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < lensWidth ? i + 1 : -1, y > 0 ? i - lensWidth : -1,
                                     y + 1 < lensHeight ? i + lensWidth : -1};
                for (int n : next) {
                    if (n >= 0 && left[static_cast<size_t>(n)]) {
                        left[static_cast<size_t>(n)] = 0;
                        stack.push_back(n);
                    }
                }
            }
            const bool whole = minX > 0 && minY > 0 && maxX < lensWidth - 1 && maxY < lensHeight - 1;
            const bool single = maxX - minX < maxCellSize && maxY - minY < maxCellSize;
            if (whole && single && area >= minCellArea) {
                found.push_back({lensLeft + sumX / area, lensTop + sumY / area, area});
            }
        }
        return found;
    }

private:
    static size_t index(int x, int y) { return static_cast<size_t>(y) * lensWidth + static_cast<size_t>(x); }

    Display* display;
    Window window;
    int left, top;
    double scaleX, scaleY;
    std::vector<char> coloured;
};

double squaredDistance(const Cell& c, double x, double y) { return (c.x - x) * (c.x - x) + (c.y - y) * (c.y - y); }

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 6 ? argv[6] : "";
    const bool near = mode == "--near" && argc == 9;
    const bool list = mode == "--list" && argc == 7;
    if (argc != 6 && !near && !list) {
        std::fprintf(stderr,
                     "usage: %s WINDOW_ID PICTURE_LEFT PICTURE_TOP PICTURE_WIDTH PICTURE_HEIGHT [--list | --near X Y]\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    Lens lens(display, window, std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]),
              std::atof(argv[5]));
    if (!lens.read()) {
        std::fprintf(stderr, "%s: cannot read the window\n", argv[0]);
        XCloseDisplay(display);
        return 2;
    }

    if (near) {
        const double x = std::atof(argv[7]), y = std::atof(argv[8]);
        const std::vector<Cell> cells = lens.cells();
        const auto nearest = std::min_element(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) {
            return squaredDistance(a, x, y) < squaredDistance(b, x, y);
        });
        const bool any = nearest != cells.end();
        std::printf("%d %d %d\n", any ? static_cast<int>(nearest->x) : -1, any ? static_cast<int>(nearest->y) : -1,
                    lens.coverAround(x, y));
        XCloseDisplay(display);
        return 0;
    }

    std::vector<Cell> candidates = lens.cells();
    if (list) {
        for (const Cell& cell : candidates) std::printf("%d %d\n", static_cast<int>(cell.x), static_cast<int>(cell.y));
        XCloseDisplay(display);
        return 0;
    }
    const auto largest = std::max_element(candidates.begin(), candidates.end(),
                                          [](const Cell& a, const Cell& b) { return a.area < b.area; });
    if (largest == candidates.end()) {
        XCloseDisplay(display);
        return 1;
    }
    XWarpPointer(display, None, window, 0, 0, 0, 0, lens.windowX(largest->x), lens.windowY(largest->y));
    XFlush(display);
    XCloseDisplay(display);
    std::printf("%d %d\n", static_cast<int>(largest->x), static_cast<int>(largest->y));
    return 0;
}
