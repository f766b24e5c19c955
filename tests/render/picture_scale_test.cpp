// Which set of pictures a window size draws with, and which file stands for a picture
// of the 1x set in each set.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "render/picture_scale.h"

namespace {

struct ChoiceCase {
    int windowWidth, windowHeight, maxTextureSide;
    int scale;
};

TEST(PictureScale, ChoosesTheFinerSetOnceAPicturePixelCoversOneAndAHalfScreenPixels) {
    const ChoiceCase cases[] = {
        {1024, 768, 8192, 1},   // the game's own size
        {800, 600, 8192, 1},    // smaller
        {1280, 1024, 8192, 2},  // a 5:4 screen, 1.25 across: 1.5625 pixels a picture pixel
        {1254, 941, 8192, 1},   // 1.2246 across: 1.4997, just short
        {1255, 942, 8192, 2},   // 1.2256 across: 1.5022
        {1920, 1080, 8192, 2},  // full screen on a common monitor: 1.406 across, 1.98
        {2048, 1536, 8192, 2},  // a canvas of 1024x768 CSS pixels at a device pixel ratio of 2
        {3840, 2160, 8192, 2},  // 4K
        {3840, 2160, 2047, 1},  // a GL that cannot take the 2x set's 2048-texel pictures
        {3840, 2160, 2048, 2},
        {0, 0, 8192, 1},        // a minimised window
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight << " max " << c.maxTextureSide);
        EXPECT_EQ(PictureScale::choose(Letterbox(c.windowWidth, c.windowHeight), c.maxTextureSide), c.scale);
    }
}

// A folder of its own with images/ and images/2x/, holding the files a case names.
class PictureFiles : public testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/picture_scale_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_EQ(std::system(("mkdir -p " + root + "/images/2x").c_str()), 0);
    }
    void TearDown() override { std::system(("rm -rf " + root).c_str()); }
    void put(const std::string& name) { std::ofstream(root + "/" + name) << "x"; }
    std::string file(const std::string& name, int scale) const {
        const std::string path = root + "/" + name;
        return PictureScale::file(path.c_str(), scale).substr(root.size() + 1);
    }
};

TEST_F(PictureFiles, TakesTheSetsOwnFileAndTheOtherSetsWhenItsOwnIsMissing) {
    put("images/both.png");
    put("images/2x/both.png");
    put("images/only1x.png");
    put("images/2x/only2x.png");
    EXPECT_EQ(file("images/both.png", 1), "images/both.png");
    EXPECT_EQ(file("images/both.png", 2), "images/2x/both.png");
    // The water pictures have no 2x copy: the 2x set draws the 1x one.
    EXPECT_EQ(file("images/only1x.png", 2), "images/only1x.png");
    // A page that downloaded the 2x set alone, its canvas since made smaller.
    EXPECT_EQ(file("images/only2x.png", 1), "images/2x/only2x.png");
    // Neither: the 1x name, which the line about the missing file then names.
    EXPECT_EQ(file("images/none.png", 2), "images/none.png");
    EXPECT_EQ(PictureScale::scaleOf("images/2x/both.png"), 2);
    EXPECT_EQ(PictureScale::scaleOf("./images/both.png"), 1);
}

}  // namespace
