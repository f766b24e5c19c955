// Frames a second of the play field at a given population, drawn by the game's own frame
// as fast as the platform lets it: in a freeglut window on the desktop, or on a page's
// canvas at the browser's pace (the same source built with emscripten). The simulation
// is held, so every frame draws the same picture. bench/frames/frame_rate.mjs runs both.
// Usage: play_frames CELLS SECONDS [FINISHED_AT]; prints "CELLS cells: FPS frames/s (...)".
// With FINISHED_AT (seconds of play), the field shows the finish as the player reaches it:
// one child bred for each target, the banner up and both slots done (for screenshots).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "sim/world.h"
#include "support/play_scene.h"


#ifdef __EMSCRIPTEN__
#include <GL/glut.h>
#include <emscripten.h>

#include "platform/web/canvas.h"
#else
#include <GL/freeglut.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr int warmUpFrames = 10;  // shaders compiled, textures resident, caches warm

int cells = 100;
// The scene drawn; made by main, it lives as long as the program (a page's loop runs on
// after main has returned).
PlayScene* scene = nullptr;
double seconds = 5.0;
int framesDrawn = 0;
int framesTimed = 0;
Clock::time_point start;

// Draws one frame; true once the timing is over and the result printed.
double callMs = 0.0;  // ms spent inside the frame's call, timed frames only
bool drawAndCount() {
    const Clock::time_point before = Clock::now();
    scene->drawFrame();
    if (framesDrawn >= warmUpFrames) callMs += std::chrono::duration<double, std::milli>(Clock::now() - before).count();
    if (++framesDrawn == warmUpFrames) start = Clock::now();
    if (framesDrawn <= warmUpFrames) return false;
    ++framesTimed;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (elapsed < seconds) return false;
    std::printf("%d cells: %.2f frames/s (%d in %.2f s; %.1f ms a frame in the frame's own call)\n", cells,
                framesTimed / elapsed, framesTimed, elapsed, callMs / framesTimed);
    std::fflush(stdout);
    return true;
}

#ifdef __EMSCRIPTEN__
void pageFrame() {
    if (!drawAndCount()) return;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.onBenchDone) Module.onBenchDone();
    });
}
#endif

// freeglut wants one; the loop below draws without it.
void nothingToDisplay() {}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (argc > 1) cells = std::atoi(argv[1]);
    if (argc > 2) seconds = std::atof(argv[2]);
#ifdef __EMSCRIPTEN__
    const bool window = openCanvas(1024, 768, "Plasmoria frames");
#else
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    const bool window = glutCreateWindow("Plasmoria frames") != 0;
#endif
    if (!window) {
        std::fprintf(stderr, "play_frames: no GL window\n");
        return 1;
    }
    glutDisplayFunc(nothingToDisplay);
    scene = new PlayScene;
    if (!scene->prepare()) {
        std::fprintf(stderr, "play_frames: the shipped pictures or the mask are missing\n");
        return 1;
    }
    scene->populate(cells, 11);
    if (argc > 3) {
        Progress& progress = scene->world().progress;
        progress.bred[0] = progress.bred[1] = 1;
        progress.finish.finishedAt = std::atof(argv[3]);
        progress.finish.bannerAge = 1.0f;  // the simulation is held: the banner stays up
    }
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop(pageFrame, 0, 0);
#else
    while (!drawAndCount()) {
        glutMainLoopEvent();  // the window's events, so the X server keeps up
    }
    delete scene;
#endif
    return 0;
}
