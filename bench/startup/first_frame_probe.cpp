// Times a program from exec to its first frame on screen, from outside the process:
// starts it, finds its window titled "Plasmoria" and watches a few of its pixels until
// one is not black (an X window shows black until the first buffer swap). Prints the
// milliseconds and ends the program. Usage: first_frame_probe PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double secondsNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

Window findWindow(Display* display, Window under) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) != 0 && name != nullptr) {
        const bool match = std::strcmp(name, "Plasmoria") == 0;
        XFree(name);
        if (match) return under;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) found = findWindow(display, children[i]);
    if (children != nullptr) XFree(children);
    return found;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }  // the window may go while we look

bool showsAnything(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    // Thirds across and down, and the centre.
    const int points[5][2] = {{2, 2}, {4, 2}, {2, 4}, {4, 4}, {3, 3}};
    for (const auto& point : points) {
        const int x = attributes.width * point[0] / 6;
        const int y = attributes.height * point[1] / 6;
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) continue;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if ((pixel & 0xFFFFFF) != 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame_probe PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame_probe: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const double start = secondsNow();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    double shown = -1;
    Window window = 0;
    while (secondsNow() - start < 30) {
        if (waitpid(child, &status, WNOHANG) == child) break;
        if (window == 0) window = findWindow(display, DefaultRootWindow(display));
        if (window != 0 && showsAnything(display, window)) {
            shown = secondsNow();
            break;
        }
        usleep(2000);
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (shown < 0) {
        std::fprintf(stderr, "first_frame_probe: %s showed no frame\n", argv[1]);
        return 1;
    }
    std::printf("%.1f\n", (shown - start) * 1000.0);
    return 0;
}
