// Renderer: loads the pictures, keeps the view mask in the stencil, and draws the
// screens and the play field in the fixed order of a frame.
#include "render/renderer.h"

#include <GL/gl.h>

#include "render/camera_gl.h"
#include "render/gl_profile.h"
#include "render/sprite_list.h"
#include "render/finish_draw.h"
#include "render/glass_case_draw.h"
#include "render/overlay_draw.h"
#include "render/picture_scale.h"
#include "render/population_draw.h"
#include "render/progress_draw.h"
#include "render/sprite_drawing.h"
#include "render/target_marks_draw.h"
#include "render/water_layer_draw.h"
#include "sim/world.h"

void Renderer::setGlState() {
    if constexpr (GlProfile::fixedFunctionHints) {
        glShadeModel(GL_FLAT);
        glPolygonMode(GL_FRONT, GL_FILL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glClearDepth(1.0);
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    glClearStencil(0);
    glEnable(GL_STENCIL_TEST);
}

void Renderer::loadTitle() { backdrop.loadTitle(); }

void Renderer::drawTitleEarly() {
    // A title that failed gives way to the plain screen, which the first frame draws.
    if (backdrop.titleFailed) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginViewportSpace();
    // The title's unit quad onto the whole viewport, as the first frame places it
    // over the field; drawn opaque, like drawTitle.
    glScalef(2.0f, 2.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    callSprite(backdrop.titleList);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    endViewportSpace();
}

void Renderer::loadScreens() {
    // Small, and wanted by the plain screen that stands in for a failed title.
    glyphs.load(PictureScale::file("images/glyphs.png", pictureScale_).c_str());
    backdrop.loadScreens();
    backdrop.setBounds(75, 50, 0, -50);
    screensLoaded = true;
}

void Renderer::loadSprites() {
    sprites.reset();  // the old set's textures go before the new set's arrive
    sprites = std::make_unique<SpriteSet>(pictureScale_);
    stillLayers.invalidate();
}

bool Renderer::loadMask(const char* file) {
    maskFile = file;
    const std::string chosen = PictureScale::file(file, pictureScale_);
    const bool usable = mask.load(chosen.c_str(), region, PictureScale::scaleOf(chosen));
    mask.write(camera.letterbox());
    return usable;
}

void Renderer::fitPictures() {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const int wanted = PictureScale::choose(camera.letterbox(), maxSide);
    if (wanted == pictureScale_) return;
    pictureScale_ = wanted;
    const bool title = backdrop.titleList >= 0;
    backdrop.unload();
    backdrop.scale = wanted;
    if (screensLoaded) {
        glyphs.unload();
        loadScreens();
    } else if (title) {
        loadTitle();
    }
    if (sprites) loadSprites();
    if (!maskFile.empty()) loadMask(std::string(maskFile).c_str());
    stillLayers.invalidate();
}

bool Renderer::reshape(int width, int height) {
    const bool askBack = CameraGl::reshape(camera, width, height);
    fitPictures();
    mask.write(camera.letterbox());
    mask.writeAtNextFrame();
    return askBack;
}

void Renderer::windowShown() {
    mask.write(camera.letterbox());
    mask.writeAtNextFrame();
}

void Renderer::beginFrame() {
    glyphs.drawn.clear();
    mask.writeIfDue(camera.letterbox());
    if (++framesSinceMaskProbe >= ViewMask::probeFrames) {
        framesSinceMaskProbe = 0;
        mask.restoreIfLost(camera.letterbox());
    }
}

void Renderer::drawTitle(const std::string& line) {
    CameraGl::clear(camera, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    backdrop.drawTitle(glyphs, batch);
    drawTitleLine(*this, line);
}

void Renderer::drawInstructions() {
    CameraGl::clear(camera, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    backdrop.drawInstructions(glyphs, batch);
}

void Renderer::drawPlay(const World& world, const Overlay& overlay, bool calmMotion) {
    CameraGl::apply(camera);
    stillLayers.draw(batch, camera, backdrop, sprites.get());
    if (!sprites) return;
    const BatchedSprites& sprite = sprites->batched;

    batch.begin();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Inside);
    drawWaterInto(batch, sprite, region, world.frontWater, calmMotion);
    drawPopulationInto(batch, sprite, region, world.population, calmMotion);
    // The symbols and sparkles are shapes of their own, drawn over the cells.
    batch.end();
    drawTargetMarks(shapes, region, world.population);
    drawSparkles(shapes, world.progress, calmMotion);

    batch.begin();
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    region.setPart(ViewRegion::Part::Outside);
    drawWaterInto(batch, sprite, region, world.backWater, calmMotion);

    batch.flush();
    glDisable(GL_STENCIL_TEST);
    region.setPart(ViewRegion::Part::Everything);
    drawGlassCaseInto(batch, *sprites, world.glassCase);
    batch.end();
    drawCase(*this, world.progress, world.population.selected, world.goals, overlay.likenessPrompt, calmMotion);
    drawDoneSlots(*this, world.progress.finish);
    drawFinishBanner(*this, world.progress.finish, overlay.best, overlay.finishOffer, overlay.share);
    drawOverlay(*this, overlay);
}
