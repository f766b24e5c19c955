// CPU time of one play frame in a real window (the software renderer's threads
// included) at 5, 100 and 1,024 cells with the shipped pictures, beside a floor drawn
// in the same run: the same sprites and layers, each drawn once, whole, with the
// fewest state changes. The game is timed with its short cuts and without them
// ("plain": every layer whole, every cell with its own state changes, as before).
// Needs an X display (make bench starts Xvfb); run from the repository root.
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "population/world.h"
#include "scenery/backdrop.h"
#include "scenery/sprite_set.h"
#include "scenery/view_region.h"
#include "support/play_scene.h"
#include "view/camera.h"

namespace {

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + now.tv_nsec * 1e-6;
}

struct Figures {
    double median = 0;
    double p95 = 0;
};

// Times the three drawings in turns, frame by frame, so that the machine's other load
// falls on all of them alike. Every frame ends with the swap and waits for the
// renderer, so its whole cost lands in it.
struct Drawing {
    std::function<void()> frame;
    bool shortCuts;
    std::vector<double> costs;
};

Figures figures(std::vector<double> costs) {
    std::sort(costs.begin(), costs.end());
    const auto at = [&](double q) { return costs[std::min(costs.size() - 1, static_cast<size_t>(q * costs.size()))]; };
    return {at(0.5), at(0.95)};
}

void timeInTurns(int frames, std::vector<Drawing>& drawings) {
    ViewRegion& region = ViewRegion::instance();
    for (int i = -3; i < frames; ++i) {  // three frames to warm up
        for (Drawing& drawing : drawings) {
            region.shortCuts = drawing.shortCuts;
            const double start = cpuMs();
            drawing.frame();
            glFinish();
            if (i >= 0) drawing.costs.push_back(cpuMs() - start);
        }
    }
    region.shortCuts = true;
}

void placeField(int32_t list) {
    glPushMatrix();
    glTranslatef(0.0f, 37.5f, 0.0f);
    glScalef(100.0f, 75.0f, 1.0f);
    glCallList(static_cast<GLuint>(list));
    glPopMatrix();
}

void floorCell(const Cell& cell) {
    const SpriteSet& sprite = *sprites;
    glPushMatrix();
    glTranslatef(cell.x, cell.y, 0.0f);
    glRotatef(cell.heading, 0.0f, 0.0f, 1.0f);
    glScalef(cell.scale, cell.scale, 1.0f);
    if (cell.matchesTargetA || cell.matchesTargetB) {
        glPushMatrix();
        glScalef(10.0f, cell.shape * 10.0f, 0.0f);
        glColor4f(1.0f, cell.matchesTargetB ? 0.3f : 1.0f, cell.matchesTargetB ? 0.3f : 0.0f, 0.7f);
        glCallList(static_cast<GLuint>(sprite.glow));
        glPopMatrix();
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < cell.organelleOffsets.size(); ++i) {
        glPushMatrix();
        glTranslatef((cell.organelleOffsets[i].x - 0.25f) * 8.0f, cell.shape * 8.0f * (cell.organelleOffsets[i].y - 0.25f),
                     0.0f);
        glRotatef(cell.organelleAngles[i], 0.0f, 0.0f, 1.0f);
        glScalef(2.0f, 2.0f, 0.0f);
        glCallList(static_cast<GLuint>(sprite.organelle));
        glPopMatrix();
    }
    glScalef(8.0f, cell.shape * 8.0f, 0.0f);
    glColor4f(cell.red, cell.green, cell.blue, cell.scale * 0.5f);
    glCallList(static_cast<GLuint>(sprite.cytoplasm));
    glColor4f(0.0f, 0.0f, 0.0f, cell.scale);
    glCallList(static_cast<GLuint>(sprite.cellMembrane));
    glPopMatrix();
}

void floorWater(const WaterLayer& layer) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    placeField(layer.isFront ? sprites->waterFront : sprites->waterBack);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    for (const Point2& bubble : layer.bubbles) {
        glPushMatrix();
        glTranslatef(bubble.x, bubble.y, 0.0f);
        glScalef(layer.bubbleSize, layer.bubbleSize, 1.0f);
        glCallList(static_cast<GLuint>(sprites->bubble));
        glPopMatrix();
    }
    for (const Point2& streak : layer.streaks) {
        glPushMatrix();
        glTranslatef(streak.x, streak.y, 0.0f);
        glScalef(30.0f, 1.0f, 1.0f);
        glCallList(static_cast<GLuint>(sprites->streak));
        glPopMatrix();
    }
}

// The same sprites and layers in the same order, the blending state set once.
void floorFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
    Camera::instance().apply();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 1);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    placeField(Backdrop::instance().backgroundList);
    floorWater(frontWater);
    for (const auto& cell : population.cells) {
        if (cell.get() != population.selected) floorCell(*cell);
    }
    if (population.selected != nullptr) {
        floorCell(*population.selected);
        glPushMatrix();
        glTranslatef(population.selected->x, population.selected->y, 0.0f);
        glScalef(population.selectorScale, population.selectorScale, 0.0f);
        glRotatef(population.selectorAngle, 0.0f, 0.0f, 1.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glCallList(static_cast<GLuint>(sprites->selector));
        glPopMatrix();
    }
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    floorWater(backWater);
    glDisable(GL_STENCIL_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    placeField(sprites->glass);
    floorCell(*specimenA);
    floorCell(*specimenB);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(1024, 768);
    glutCreateWindow("Plasmoria frame benchmark");
    if (!preparePlayScene()) {
        std::fprintf(stderr, "frame_bench: the shipped pictures or the view mask are missing\n");
        return 1;
    }
    std::printf("play frame, CPU ms a frame (process total, renderer threads included)\n");
    std::printf("%6s | %-17s | %-17s | %-17s | %s\n", "cells", "game median  p95", "plain median  p95",
                "floor median  p95", "game/floor  plain/floor (medians)");
    const struct {
        int cells;
        int frames;
    } sizes[] = {{5, 80}, {100, 60}, {1024, 20}};
    for (const auto& size : sizes) {
        populatePlayScene(size.cells, 11);
        std::vector<Drawing> drawings = {{drawPlayFrame, true, {}}, {drawPlayFrame, false, {}}, {floorFrame, true, {}}};
        timeInTurns(size.frames, drawings);
        const Figures game = figures(drawings[0].costs);
        const Figures plain = figures(drawings[1].costs);
        const Figures floor = figures(drawings[2].costs);
        std::printf("%6d | %7.1f  %7.1f | %7.1f  %7.1f | %7.1f  %7.1f | %5.2f  %5.2f\n", size.cells, game.median,
                    game.p95, plain.median, plain.p95, floor.median, floor.p95, game.median / floor.median,
                    plain.median / floor.median);
    }
    std::printf("target: game/floor at most 1.10 at every size\n");
    return 0;
}
