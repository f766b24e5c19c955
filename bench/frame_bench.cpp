// CPU time of one play frame in a real window (the software renderer's threads
// included) at 5, 100 and 1,024 cells with the shipped pictures, beside a fair floor
// drawn in the same run: an independent, bare drawing of the same picture with every
// mean the game uses (the still layers from one copy, the small pictures from one atlas
// in one draw per stencil side, each quad trimmed to its picture's outline, hidden
// sprites left out, the glass only in its boxes), without the game's structure. The
// plain drawing (one display list a sprite, every layer whole) is timed beside both
// as the yardstick shared with older builds of this benchmark.
// Usage: frame_bench [WIDTH HEIGHT]: a window of that size, the picture letterboxed in
// it and drawn with the set of pictures the size calls for (1024x768 by default; at
// 1920x1080 the 2x set). Needs an X display (make bench starts Xvfb; a window larger than
// its screen draws whole all the same); run from the repository root.
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "render/camera_gl.h"
#include "render/progress_draw.h"
#include "render/renderer.h"
#include "render/target_marks_draw.h"
#include "sim/world.h"
#include "support/play_scene.h"

namespace {

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + now.tv_nsec * 1e-6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Drawing {
    std::function<void()> frame;
    std::vector<double> costs;  // ms, this round
};

// The scene every drawing draws, made by main.
PlayScene* scene = nullptr;

// Times the drawings in turns, frame by frame, so that the machine's other load falls on
// all of them alike. Every frame ends with the swap and waits for the renderer.
void timeInTurns(int frames, std::vector<Drawing>& drawings) {
    for (Drawing& drawing : drawings) drawing.costs.clear();
    for (int i = -3; i < frames; ++i) {  // three frames to warm up
        for (Drawing& drawing : drawings) {
            const double start = cpuMs();
            drawing.frame();
            glFinish();
            if (i >= 0) drawing.costs.push_back(cpuMs() - start);
        }
    }
}

// ---- The floor: its own still copy, vertex arrays and transforms. ----

GLuint floorStill = 0;
float floorStillS = 1.0f;  // the share of the copy's texture the picture fills, across and up
float floorStillT = 0.75f;
std::vector<float> floorGlass;  // the glass boxes' corners, made once: x y s t r g b a
std::vector<float> floorVertices;

void placeField(int32_t list) {
    glPushMatrix();
    glTranslatef(0.0f, 37.5f, 0.0f);
    glScalef(100.0f, 75.0f, 1.0f);
    glCallList(static_cast<GLuint>(list));
    glPopMatrix();
}

// Composes the still layers with the plain display lists and copies them, once.
void prepareFloor() {
    CameraGl::clear(scene->renderer().camera, GL_COLOR_BUFFER_BIT);
    CameraGl::apply(scene->renderer().camera);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_STENCIL_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glStencilFunc(GL_EQUAL, 1, 1);
    placeField(scene->renderer().backdrop.backgroundList);
    placeField(scene->renderer().sprites->waterFront);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    placeField(scene->renderer().sprites->waterBack);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glGenTextures(1, &floorStill);
    glBindTexture(GL_TEXTURE_2D, floorStill);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The picture's rectangle of the window, texel to pixel, in a power-of-two texture.
    const Letterbox& box = scene->renderer().camera.letterbox();
    int side = 1;
    while (side < std::max(box.width(), box.height())) side *= 2;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, box.left(), box.bottom(), box.width(), box.height());
    floorStillS = static_cast<float>(box.width()) / static_cast<float>(side);
    floorStillT = static_cast<float>(box.height()) / static_cast<float>(side);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);

    // The glass: each box a rectangle of the field with its texture coordinates.
    for (const WorldRect& box : scene->renderer().sprites->batched.glassBoxes) {
        const auto s = [](float x) { return (x + 50.0f) / 100.0f; };
        const auto t = [](float y) { return (75.0f - y) / 75.0f; };
        const float corners[6][2] = {{box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top},
                                     {box.left, box.bottom}, {box.right, box.top},    {box.left, box.top}};
        for (const auto& c : corners) {
            floorGlass.insert(floorGlass.end(), {c[0], c[1], s(c[0]), t(c[1]), 1, 1, 1, 1});
        }
    }
    floorVertices.reserve(1 << 20);
}

// One sprite: the outline through x' = a u + c v + e, y' = b u + d v + f, as a fan.
void floorSprite(const AtlasSprite& sprite, float a, float b, float c, float d, float e, float f, float red,
                 float green, float blue, float alpha) {
    if (a * d - b * c <= 0.0f) return;
    const size_t n = sprite.outline.size();
    const float ds = sprite.s1 - sprite.s0, dt = sprite.t1 - sprite.t0;
    float corner[16][4];
    for (size_t i = 0; i < n; ++i) {
        const float u = sprite.outline[i].x, v = sprite.outline[i].y;
        corner[i][0] = a * u + c * v + e;
        corner[i][1] = b * u + d * v + f;
        corner[i][2] = sprite.s0 + (u + 0.5f) * ds;
        corner[i][3] = sprite.t0 + (0.5f - v) * dt;
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        for (size_t k : {size_t{0}, i, i + 1}) {
            floorVertices.insert(floorVertices.end(),
                                 {corner[k][0], corner[k][1], corner[k][2], corner[k][3], red, green, blue, alpha});
        }
    }
}

void floorCell(const Cell& cell) {
    const BatchedSprites& sprite = scene->renderer().sprites->batched;
    const double radians = static_cast<double>(cell.heading) * M_PI / 180.0;
    const float sn = static_cast<float>(std::sin(radians)), cs = static_cast<float>(std::cos(radians));
    const float a = cs * cell.scale, b = sn * cell.scale, c = -sn * cell.scale, d = cs * cell.scale;
    const float shape = cell.shape;
    if (cell.matchesTargetA || cell.matchesTargetB) {
        const float sy = shape * 10.0f;
        floorSprite(sprite.glow, a * 10.0f, b * 10.0f, c * sy, d * sy, cell.x, cell.y, 1.0f,
                    cell.matchesTargetB ? 0.3f : 1.0f, cell.matchesTargetB ? 0.3f : 0.0f, 0.7f);
    }
    for (size_t i = 0; i < cell.organelleOffsets.size(); ++i) {
        const float ox = (cell.organelleOffsets[i].x - 0.25f) * 8.0f;
        const float oy = shape * 8.0f * (cell.organelleOffsets[i].y - 0.25f);
        const double turn = static_cast<double>(cell.organelleAngles[i]) * M_PI / 180.0;
        const float ts = static_cast<float>(std::sin(turn)), tc = static_cast<float>(std::cos(turn));
        floorSprite(sprite.organelle, 2.0f * (a * tc + c * ts), 2.0f * (b * tc + d * ts), 2.0f * (c * tc - a * ts),
                    2.0f * (d * tc - b * ts), a * ox + c * oy + cell.x, b * ox + d * oy + cell.y, 1, 1, 1, 1);
    }
    const float sy = shape * 8.0f;
    floorSprite(sprite.cytoplasm, a * 8.0f, b * 8.0f, c * sy, d * sy, cell.x, cell.y, cell.red, cell.green,
                cell.blue, cell.scale * 0.5f);
    floorSprite(sprite.cellMembrane, a * 8.0f, b * 8.0f, c * sy, d * sy, cell.x, cell.y, 0, 0, 0, cell.scale);
}

void floorWater(const WaterLayer& layer) {
    const ViewRegion& region = scene->renderer().region;
    const float half = layer.bubbleSize * 0.5f;
    for (const Point2& p : layer.bubbles) {
        if (!region.mayShow({p.x - half, p.y - half, p.x + half, p.y + half})) continue;
        floorSprite(scene->renderer().sprites->batched.bubble, layer.bubbleSize, 0, 0, layer.bubbleSize, p.x, p.y, 0, 0, 0, 0.5f);
    }
    for (const Point2& p : layer.streaks) {
        if (!region.mayShow({p.x - 15.0f, p.y - 0.5f, p.x + 15.0f, p.y + 0.5f})) continue;
        floorSprite(scene->renderer().sprites->batched.streak, 30.0f, 0, 0, 1.0f, p.x, p.y, 0, 0, 0, 0.5f);
    }
}

void floorDraw(const std::vector<float>& vertices) {
    if (vertices.empty()) return;
    glVertexPointer(2, GL_FLOAT, 32, vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 32, vertices.data() + 2);
    glColorPointer(4, GL_FLOAT, 32, vertices.data() + 4);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 8));
}

void floorFrame() {
    CameraGl::apply(scene->renderer().camera);
    ViewRegion& region = scene->renderer().region;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The still layers: one opaque quad, texel to pixel.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, floorStill);
    const float s = floorStillS;
    const float t = floorStillT;
    const float still[] = {-1, -1, 0, 0, 1, -1, s, 0, 1, 1, s, t, -1, -1, 0, 0, 1, 1, s, t, -1, 1, 0, t};
    glVertexPointer(2, GL_FLOAT, 16, still);
    glTexCoordPointer(2, GL_FLOAT, 16, still + 2);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, scene->renderer().sprites->batched.bubble.texture);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Inside);
    floorVertices.clear();
    floorWater(scene->world().frontWater);
    for (const auto& cell : scene->world().population.cells) {
        if (cell.get() == scene->world().population.selected) continue;
        const float reach = 10.0f * cell->scale;  // the glow's half diagonal and more
        if (region.mayShow({cell->x - reach, cell->y - reach, cell->x + reach, cell->y + reach})) floorCell(*cell);
    }
    if (const Cell* selected = scene->world().population.selected) {
        floorCell(*selected);
        const double radians = static_cast<double>(scene->world().population.selectorAngle) * M_PI / 180.0;
        const float s = static_cast<float>(std::sin(radians)) * scene->world().population.selectorScale;
        const float c = static_cast<float>(std::cos(radians)) * scene->world().population.selectorScale;
        floorSprite(scene->renderer().sprites->batched.selector, c, s, -s, c, selected->x, selected->y, 1, 1, 1, 1);
    }
    floorDraw(floorVertices);
    // The glowing cells' symbols over the cells, as the game draws them (shapes, drawn
    // from the vertex and colour arrays, which they leave off).
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    drawTargetMarks(scene->renderer().shapes, region, scene->world().population);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Outside);
    floorVertices.clear();
    floorWater(scene->world().backWater);
    floorDraw(floorVertices);
    glDisable(GL_STENCIL_TEST);
    region.setPart(ViewRegion::Part::Everything);
    glBindTexture(GL_TEXTURE_2D, scene->renderer().sprites->batched.glass.texture);
    floorDraw(floorGlass);
    glBindTexture(GL_TEXTURE_2D, scene->renderer().sprites->batched.bubble.texture);
    floorVertices.clear();
    floorCell(*scene->world().glassCase.specimenA);
    floorCell(*scene->world().glassCase.specimenB);
    floorDraw(floorVertices);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawCase(scene->renderer(), scene->world().progress, scene->world().population.selected, scene->world().goals);
    glutSwapBuffers();
}

std::vector<unsigned char> shownFrame() {
    const Letterbox& box = scene->renderer().camera.letterbox();
    std::vector<unsigned char> pixels(static_cast<size_t>(box.windowWidth()) * box.windowHeight() * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, box.windowWidth(), box.windowHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The largest difference of any sample between the game's and the floor's picture:
// a floor that drew less would be no floor.
int worstDifference() {
    scene->drawFrame();
    const std::vector<unsigned char> game = shownFrame();
    floorFrame();
    const std::vector<unsigned char> floor = shownFrame();
    int worst = 0;
    for (size_t i = 0; i < game.size(); ++i) worst = std::max(worst, std::abs(game[i] - floor[i]));
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 1024;
    const int height = argc > 2 ? std::atoi(argv[2]) : 768;
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(width, height);
    glutCreateWindow("Plasmoria frame benchmark");
    PlayScene play;
    scene = &play;
    if (!play.prepare()) {
        std::fprintf(stderr, "frame_bench: the shipped pictures or the view mask are missing\n");
        return 1;
    }
    // A window of another size, as a full screen one: the picture fitted in, from the set
    // of pictures that size calls for.
    play.renderer().camera.fullScreen = true;
    play.renderer().reshape(width, height);
    play.drawFrame();
    prepareFloor();
    constexpr int rounds = 3;
    std::printf("play frame at %dx%d with the %dx pictures, CPU ms a frame (process total, renderer threads "
                "included), median of %d interleaved rounds\n",
                width, height, play.renderer().pictureScale(), rounds);
    std::printf("%6s | %8s | %8s | %8s | %10s | %11s | %s\n", "cells", "game", "plain", "floor", "game/floor",
                "plain/game", "levels game vs floor");
    const struct {
        int cells;
        int frames;
    } sizes[] = {{5, 60}, {100, 40}, {1024, 12}};
    for (const auto& size : sizes) {
        scene->populate(size.cells, 11);
        std::vector<Drawing> drawings = {{[] { scene->drawFrame(); }, {}}, {[] { scene->drawPlainly(); }, {}}, {floorFrame, {}}};
        std::vector<double> game, plain, floor, ratio;
        for (int round = 0; round < rounds; ++round) {
            timeInTurns(size.frames, drawings);
            // The ratio frame by frame: game and floor drawn one after the other.
            std::vector<double> perFrame;
            for (size_t i = 0; i < drawings[0].costs.size(); ++i) {
                perFrame.push_back(drawings[0].costs[i] / drawings[2].costs[i]);
            }
            game.push_back(median(drawings[0].costs));
            plain.push_back(median(drawings[1].costs));
            floor.push_back(median(drawings[2].costs));
            ratio.push_back(median(perFrame));
        }
        std::printf("%6d | %8.2f | %8.2f | %8.2f | %10.2f | %11.2f | %d\n", size.cells, median(game),
                    median(plain), median(floor), median(ratio), median(plain) / median(game), worstDifference());
        std::fflush(stdout);
    }
    std::printf("target: game/floor at most 1.10 at every size\n");
    return 0;
}
