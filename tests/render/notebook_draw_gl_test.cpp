// The notebook's page read back from a real window at 1024x768, with the game's own
// sprites and glyphs, over a record built birth by birth: both family trees (cells on
// their discs, marks filled where a trait is near, no forebears above a stream parent),
// the closeness plot's lines, legible text, and the GL state left as it was found.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "render/glyph_text.h"
#include "render/notebook_draw.h"
#include "render/notebook_layout.h"
#include "render/renderer.h"
#include "sim/population_fixtures.h"
#include "sim/progress.h"
#include "sim/random_draws.h"
#include "support/random_control.h"
#include "support/gl_window.h"
#include "support/text_measure.h"

namespace {

// The field behind the page: a pale water colour.
const Rgba field{179, 204, 191, 255};
const Rgba yellow{255, 219, 46, 255};
const Rgba red{255, 92, 82, 255};
const Rgba lensColour{209, 230, 224, 255};

Rgba atWindow(const std::vector<uint8_t>& frame, float x, float yFromTop) {
    return pixelAt(frame, static_cast<int>(x), 767 - static_cast<int>(yFromTop));
}

class NotebookDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();
        resetDrawingState();
        renderer.loadSprites();
        ASSERT_GE(renderer.sprites->cytoplasm, 0) << "the cell pictures are missing";
        renderer.glyphs.load();
        seedRandomForTesting(12);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-50.0, 50.0, 0.0, 75.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glClearColor(field.r / 255.0f, field.g / 255.0f, field.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        modelview = ModelviewSnapshot::take();
    }
    void TearDown() override {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }

    Cell& cellWith(int organelles, float red, float green, float blue, float shape) {
        cells.push_back(std::make_unique<Cell>());
        Cell& cell = *cells.back();
        cell.addOrganelles(organelles);
        cell.red = red;
        cell.green = green;
        cell.blue = blue;
        cell.shape = shape;
        return cell;
    }
    Cell& newcomer() { return cellWith(1, 0.5f, 0.5f, 0.5f, 1.0f); }
    // A birth at play time `at`, seconds, with the parent held by the player.
    void born(double at, const Cell& child, Cell& parent, Cell& partner) {
        startPlayFrame(progress, static_cast<float>(at - progress.playSeconds), &parent);
        progress.record.noteBirth(child, parent, partner, goals, progress);
    }

    void expectPixel(const std::vector<uint8_t>& frame, float x, float y, const Rgba& want, int tolerance,
                     const std::string& what) {
        const Rgba seen = atWindow(frame, x, y);
        EXPECT_TRUE(near(seen, want, tolerance))
            << what << " at (" << x << ", " << y << "): " << describe(seen) << ", expected " << describe(want);
    }

    const SpeciesGoals goals = twoGoals();  // A: 3 organelles, red; B: 2 organelles, cyan; both long
    Progress progress;
    std::vector<std::unique_ptr<Cell>> cells;
    Renderer renderer;  // the batches, glyphs and cell pictures the page is drawn with
    ModelviewSnapshot modelview;
};

TEST_F(NotebookDraw, TreesPlotAndFiguresOfABreedingRun) {
    // Target A's line: two pairs of newcomers, their children, then the grandchild.
    Cell &n1 = newcomer(), &n2 = newcomer(), &n3 = newcomer(), &n4 = newcomer();
    Cell& c1 = cellWith(3, 0.95f, 0.4f, 0.2f, 1.2f);  // A: organelles, red
    born(40.0, c1, n1, n2);
    Cell& c2 = cellWith(3, 0.95f, 0.3f, 0.3f, 1.45f);  // A: organelles, red, shape
    born(70.0, c2, n3, n4);
    // Target B's line: a child of the stream's pair, its child with a newcomer, and so on.
    Cell &n5 = newcomer(), &n6 = newcomer(), &n7 = newcomer(), &n8 = newcomer();
    Cell& x = cellWith(2, 0.5f, 0.95f, 0.5f, 1.0f);  // B: organelles, green
    born(110.0, x, n7, n8);
    Cell& g = cellWith(3, 1.0f, 0.05f, 0.3f, 1.5f);  // A: all but blue
    born(150.0, g, c1, c2);
    Cell& y = cellWith(2, 0.05f, 0.95f, 0.92f, 1.2f);  // B: all but shape
    born(185.0, y, x, n5);
    Cell& z = cellWith(2, 0.05f, 1.0f, 0.95f, 1.4f);  // B: all five
    born(220.0, z, y, n6);
    const double now = 250.0;
    const BreedingRecord& record = progress.record;
    ASSERT_EQ(record.best(0).child, g.serial);
    ASSERT_EQ(record.best(1).child, z.serial);

    drawNotebook(renderer, record, now);
    expectDrawingStateRestored(modelview);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto frame = readFramebuffer();
    const std::string picture = saveFramebuffer("notebook_page");
    std::printf("the page: %s\n", picture.c_str());

    // The plate covers the field.
    const Rgba plate = atWindow(frame, 996.0f, 740.0f);
    EXPECT_LT(luminance(plate), 0.02) << describe(plate) << "; picture " << picture;

    // Each tree: a cell on the pale disc of every node that has one, none above a stream parent.
    struct Node {
        const char* what;
        int target, generation, index;
        bool shown;
    };
    const Node nodes[] = {
        {"A's child", 0, 0, 0, true},        {"A's parents", 0, 1, 0, true},      {"A's parents", 0, 1, 1, true},
        {"A's grandparent", 0, 2, 0, true},  {"A's grandparent", 0, 2, 3, true},  {"B's child", 1, 0, 0, true},
        {"B's parent", 1, 1, 0, true},       {"B's stream parent", 1, 1, 1, true}, {"Y's parent", 1, 2, 0, true},
        {"Y's stream parent", 1, 2, 1, true}, {"above the stream parent", 1, 2, 2, false},
        {"above the stream parent", 1, 2, 3, false},
    };
    for (const Node& n : nodes) {
        SCOPED_TRACE(n.what);
        const NotebookLayout::Spot spot = NotebookLayout::nodeSpot(n.target, n.generation, n.index);
        const Rgba rim = atWindow(frame, spot.x, spot.y - NotebookLayout::nodeRadius + 2.0f);
        if (!n.shown) {
            EXPECT_TRUE(near(rim, plate, 6)) << describe(rim) << "; picture " << picture;
            continue;
        }
        EXPECT_TRUE(near(rim, lensColour, 10)) << "the disc: " << describe(rim) << "; picture " << picture;
        const Rgba middle = atWindow(frame, spot.x, spot.y);
        EXPECT_FALSE(near(middle, lensColour, 20)) << "no cell on the disc; picture " << picture;
    }

    // Marks: filled in the target's colour where near, hollow where not.
    const NotebookLayout::Spot child = NotebookLayout::nodeSpot(0, 0, 0);
    for (int trait = 0; trait < 5; ++trait) {
        const NotebookLayout::Spot mark = NotebookLayout::markSpot(child, trait);
        if (trait == 3) {
            expectPixel(frame, mark.x, mark.y, plate, 6, "G's blue, far from A");
        } else {
            expectPixel(frame, mark.x, mark.y, yellow, 12, "G's trait near A");
        }
    }
    const NotebookLayout::Spot bChild = NotebookLayout::nodeSpot(1, 0, 0);
    for (int trait = 0; trait < 5; ++trait) {
        const NotebookLayout::Spot mark = NotebookLayout::markSpot(bChild, trait);
        expectPixel(frame, mark.x, mark.y, red, 12, "Z's traits, all near B");
    }

    // The plot: each line at its best so far, a little apart, after the last child: the
    // upper target's whole, the lower one's dashed.
    const double span = NotebookLayout::plotSpan(now);
    EXPECT_EQ(span, 300.0);
    const auto lit = [&](double from, double to, double nearTraits, float apart, const Rgba& colour) {
        const NotebookLayout::Spot a = NotebookLayout::plotSpot(from, nearTraits, span), b = NotebookLayout::plotSpot(to, nearTraits, span);
        int count = 0, all = 0;
        for (float x = a.x; x <= b.x; x += 1.0f, ++all) count += near(atWindow(frame, x, a.y + apart), colour, 16);
        return static_cast<double>(count) / all;
    };
    EXPECT_EQ(lit(225.0, 248.0, 4.0, -2.0f, yellow), 1.0) << "A's line at four near traits; picture " << picture;
    const double dashed = lit(225.0, 248.0, 5.0, 2.0f, red);
    EXPECT_GT(dashed, 0.4) << "B's line at five near traits; picture " << picture;
    EXPECT_LT(dashed, 0.9) << "B's line is dashed; picture " << picture;
    // Symbols at the children each target's counter counts: G for A, Z for B; none at
    // X on A's line, nor at C1 on B's.
    const NotebookLayout::Spot atG = NotebookLayout::plotSpot(150.0, 4.0, span), atX = NotebookLayout::plotSpot(110.0, 3.0, span);
    expectPixel(frame, atG.x, atG.y - 2.0f - 4.25f, yellow, 16, "A's ring at G");
    expectPixel(frame, atX.x, atX.y - 2.0f - 4.25f, plate, 12, "no ring at X");
    const NotebookLayout::Spot atZ = NotebookLayout::plotSpot(220.0, 5.0, span), atC1 = NotebookLayout::plotSpot(40.0, 1.0, span);
    expectPixel(frame, atZ.x + 3.0f, atZ.y + 2.0f + 3.0f, red, 16, "B's cross at Z");
    expectPixel(frame, atC1.x + 3.0f, atC1.y + 2.0f + 3.0f, plate, 12, "no cross at C1");
    const NotebookLayout::Spot beyond = NotebookLayout::plotSpot(299.0, 5.0, span);
    expectPixel(frame, beyond.x, beyond.y + 2.0f, plate, 40, "no line after the play time so far");
    const NotebookLayout::Spot beforeA = NotebookLayout::plotSpot(20.0, 2.0, span);
    expectPixel(frame, beforeA.x, beforeA.y - 2.0f, plate, 40, "no line before the first child");

    // Every text at least 10 pixels high with 4.5:1, the smallest included.
    const auto box = [](const char* text, float x, float baseline, float cap) {
        const float w = GlyphText::width(text, cap);
        return TextBox{text, static_cast<int>(x) - 3, static_cast<int>(baseline - cap) - 4,
                       static_cast<int>(x + w) + 3, static_cast<int>(baseline) + 3, true};
    };
    const auto centred = [&](const char* text, float centre, float baseline, float cap) {
        return box(text, centre - GlyphText::width(text, cap) * 0.5f, baseline, cap);
    };
    const std::string figures = NotebookLayout::figures(record);
    EXPECT_EQ(figures, "CHILDREN BRED 6   COUNTED 4   FIRST COUNTED AT 1:10");
    const TextBox texts[] = {
        box("LAB NOTEBOOK", 40.0f, NotebookLayout::titleBaseline, NotebookLayout::titleText),
        box(figures.c_str(), 40.0f, NotebookLayout::figuresBaseline, NotebookLayout::headingText),
        box("UPPER TARGET", NotebookLayout::sectionLeft[0] + 26.0f, NotebookLayout::headerBaseline, NotebookLayout::headingText),
        box("LOWER TARGET", NotebookLayout::sectionLeft[1] + 26.0f, NotebookLayout::headerBaseline, NotebookLayout::headingText),
        centred("BORN 2:30", child.x, NotebookLayout::labelBaseline(child), NotebookLayout::smallText),
        centred("STREAM", NotebookLayout::nodeSpot(1, 1, 1).x, NotebookLayout::labelBaseline(NotebookLayout::nodeSpot(1, 1, 1)),
                NotebookLayout::smallText),
        box("NEAR TRAITS", 40.0f, NotebookLayout::plotTop - 14.0f, NotebookLayout::smallText),
        box(NotebookLayout::keysText,
            NotebookLayout::plotRight - GlyphText::width(NotebookLayout::keysText, NotebookLayout::smallText),
            NotebookLayout::figuresBaseline, NotebookLayout::smallText),
        centred("PLAY TIME, MINUTES", (NotebookLayout::plotLeft + NotebookLayout::plotRight) * 0.5f,
                NotebookLayout::axisTitleBaseline, NotebookLayout::smallText),
    };
    for (const TextBox& t : texts) {
        const Measure m = measure(frame, t);
        std::printf("  %-50s contrast %5.2f:1, capitals %d px\n", t.text, m.contrast, m.height);
        EXPECT_GE(m.contrast, 4.5) << t.text << "; picture " << picture;
        EXPECT_GE(m.height, 10) << t.text << "; picture " << picture;
    }
}

TEST_F(NotebookDraw, BeforeAnyChildThePageSaysSoAndDrawsNoTree) {
    drawNotebook(renderer, progress.record, 30.0);
    expectDrawingStateRestored(modelview);
    const auto frame = readFramebuffer();
    const std::string picture = saveFramebuffer("notebook_empty");
    const Rgba plate = atWindow(frame, 996.0f, 740.0f);
    for (int t = 0; t < 2; ++t) {
        const NotebookLayout::Spot spot = NotebookLayout::nodeSpot(t, 0, 0);
        const Rgba seen = atWindow(frame, spot.x, spot.y);
        EXPECT_TRUE(near(seen, plate, 6)) << "a node drawn with no child: " << describe(seen) << "; " << picture;
        const char* text = "NO CHILD BRED YET";
        const float centre = NotebookLayout::sectionLeft[t] + NotebookLayout::sectionWidth * 0.5f;
        const float w = GlyphText::width(text, NotebookLayout::smallText);
        const float baseline = NotebookLayout::nodeSpot(t, 1, 0).y + 5.0f;
        const Measure m = measure(frame, {text, static_cast<int>(centre - w * 0.5f) - 3,
                                          static_cast<int>(baseline - NotebookLayout::smallText) - 4,
                                          static_cast<int>(centre + w * 0.5f) + 3, static_cast<int>(baseline) + 3,
                                          true});
        EXPECT_GE(m.contrast, 4.5) << picture;
        EXPECT_GE(m.height, 10) << picture;
    }
    EXPECT_EQ(NotebookLayout::figures(progress.record), "CHILDREN BRED 0   COUNTED 0   FIRST COUNTED NOT YET");
}

}  // namespace
