// GlCheck: which GLs the game refuses before its title, with what line, and that the
// window the game's own mode asks for passes.
#include "platform/desktop/gl_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gl_window.h"

namespace {

TEST(GlCheck, AGlThatCannotDrawTheLensIsNamedWithWhatToTry) {
    struct Case {
        const char* version;
        int stencilBits;
        std::string problem;  // the start of it; every problem ends with what to try
    };
    const Case cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 8, ""},
        {"1.1 Mesa", 8, ""},
        {"2.1 INTEL-14.7", 16, ""},
        {nullptr, 8, "OpenGL gives no version (GL_VERSION is empty)"},
        {"", 8, "OpenGL gives no version (GL_VERSION is empty)"},
        {"1.0", 8, "OpenGL '1.0' is not OpenGL 1.1 or later"},
        {"garbage", 8, "OpenGL 'garbage' is not OpenGL 1.1 or later"},
        {"4.5 Mesa", 0, "the OpenGL window has 0 stencil bits, and the lens needs 8"},
        {"4.5 Mesa", 1, "the OpenGL window has 1 stencil bits, and the lens needs 8"},
        {"4.5 Mesa", 7, "the OpenGL window has 7 stencil bits, and the lens needs 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version != nullptr ? c.version : "(null)");
        const std::string problem = GlCheck::problem(c.version, c.stencilBits);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        EXPECT_NE(problem.find("; try LIBGL_ALWAYS_SOFTWARE=1"), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
    }
}

TEST(GlCheck, TheTestWindowWithTheGamesModePasses) {
    ensureGlWindow();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GlCheck::currentIsUsable());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
