// Settings' text: what a kept file reads as, which texts are damaged (and then leave
// the defaults, with a short phrase naming the line), and the round trip.
#include "game/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Going through all four combinations shows a mix-up of the two keys, which equal values would
// hide.
TEST(SettingsText, FormatReadsBackToTheSameSettings) {
    for (const bool muted : {false, true}) {
        for (const bool fullScreen : {false, true}) {
            Settings kept;
            kept.muted = muted;
            kept.fullScreen = fullScreen;
            const std::string text = kept.format();
            EXPECT_EQ(text.rfind("# ", 0), 0u) << "a first comment line says what the file is:\n" << text;
            Settings read;
            std::string problem;
            ASSERT_TRUE(Settings::parse(text, read, problem)) << problem << "\n" << text;
            EXPECT_EQ(read.muted, muted) << text;
            EXPECT_EQ(read.fullScreen, fullScreen) << text;
        }
    }
}

TEST(SettingsText, ReadsWhatAPersonOrANewerVersionMayWrite) {
    struct Case {
        const char* what;
        std::string text;
        bool muted, fullScreen;
    };
    // A key not known yet passes with two values or, like language, with none, and the known keys
    // beside it still count. The carriage return of a Windows line end must not become part of the
    // value, or "yes" would no longer match.
    const Case cases[] = {
        {"an empty text: the defaults", "", false, false},
        {"comments and blank lines", "# mine\n\n   \n\t# indented\nmuted yes\n", true, false},
        {"no newline at the end", "full-screen yes", false, true},
        {"tabs and extra spaces", "\tmuted \t yes  \nfull-screen\tyes\t\n", true, true},
        {"Windows line ends", "muted yes\r\nfull-screen no\r\n", true, false},
        {"a key not known yet, whatever its values", "volume 0.5 0.7\nmuted yes\nlanguage\n", true, false},
        {"keys in any order", "full-screen yes\nmuted no\n", false, true},
    };
    for (const Case& c : cases) {
        Settings read;
        std::string problem;
        ASSERT_TRUE(Settings::parse(c.text, read, problem)) << c.what << ": " << problem;
        EXPECT_EQ(read.muted, c.muted) << c.what;
        EXPECT_EQ(read.fullScreen, c.fullScreen) << c.what;
    }
}

TEST(SettingsText, ADamagedTextLeavesTheDefaultsAndNamesTheLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"a value that is neither", "muted maybe\n", "line 1: muted is neither yes nor no"},
        {"no value", "# c\n\nmuted\n", "line 3: muted is neither yes nor no"},
        {"two values", "full-screen yes no\n", "line 1: full-screen is neither yes nor no"},
        {"the case matters", "muted Yes\n", "line 1: muted is neither yes nor no"},
        {"a NUL in the value", std::string("muted yes\0", 10), "line 1: muted is neither yes nor no"},
        {"a known key twice", "muted yes\nfull-screen no\nmuted yes\n", "line 3: muted was already given on line 1"},
        {"a line that is no key", "muted yes\n= yes\n", "line 2: not a key and its value"},
        {"a key in capitals", "MUTED yes\n", "line 1: not a key and its value"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n", 8), "line 1: not a key and its value"},
        {"good lines before a bad one", "muted yes\nfull-screen yes\nvolume 3\nmuted 1\n",
         "line 4: muted was already given on line 1"},
        {"good lines before a bad value", "full-screen yes\nmuted 1\n", "line 2: muted is neither yes nor no"},
        {"a key starting with a digit", "3d yes\n", "line 1: not a key and its value"},
        {"longer than 64 KiB", std::string(Settings::maxTextBytes + 1, '#'), "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        Settings read;
        read.muted = true;  // not the defaults, which a damaged text must leave
        read.fullScreen = true;
        std::string problem;
        EXPECT_FALSE(Settings::parse(c.text, read, problem)) << c.what;
        EXPECT_FALSE(read.muted) << c.what;
        EXPECT_FALSE(read.fullScreen) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

TEST(SettingsText, SixtyFourKiBIsStillRead) {
    std::string text = "muted yes\n";
    // The filler is a comment line without a newline that brings the text to exactly maxTextBytes,
    // the longest length accepted; one byte more is the refused case above.
    text += std::string(Settings::maxTextBytes - text.size(), '#');
    ASSERT_EQ(text.size(), Settings::maxTextBytes);
    Settings read;
    std::string problem;
    ASSERT_TRUE(Settings::parse(text, read, problem)) << problem;
    EXPECT_TRUE(read.muted);
}

// The speed and calm motion: read and written, a file of an older game (without them)
// keeps the platform's defaults, and a speed the game does not offer is damage.
TEST(SettingsText, SpeedAndCalmMotionWithThePlatformsDefaults) {
    for (const int percent : {100, 75, 50}) {
        Settings kept;
        kept.speed.percent = percent;
        // Off at 100 and on at 75 and 50, so both values of calm motion make the round trip.
        kept.calmMotion = percent != 100;
        Settings read;
        std::string problem;
        ASSERT_TRUE(Settings::parse(kept.format(), read, problem)) << problem;
        EXPECT_EQ(read.speed.percent, percent);
        EXPECT_EQ(read.calmMotion, kept.calmMotion);
    }
    Settings defaults;
    defaults.calmMotion = true;  // a browser that asks for reduced motion
    Settings read;
    std::string problem;
    // The fourth argument gives the values for keys the text does not name.
    ASSERT_TRUE(Settings::parse("muted yes\nfull-screen no\n", read, problem, defaults)) << problem;
    EXPECT_TRUE(read.calmMotion) << "an older file says nothing of it: the platform's default";
    EXPECT_EQ(read.speed.percent, 100);
    // Both the defaults and the earlier read hold true here, so false can only come from the text.
    ASSERT_TRUE(Settings::parse("calm-motion no\n", read, problem, defaults)) << problem;
    EXPECT_FALSE(read.calmMotion) << "the player's choice over the platform's";

    // Speeds must be written just as offered: "050" is refused although it equals 50 as a number,
    // and so is a second word after the value.
    const struct {
        const char* text;
        const char* problem;
    } damaged[] = {
        {"speed 60\n", "line 1: speed is not 100, 75 or 50"},
        {"speed\n", "line 1: speed is not 100, 75 or 50"},
        {"speed 50 %\n", "line 1: speed is not 100, 75 or 50"},
        {"speed 050\n", "line 1: speed is not 100, 75 or 50"},
        {"calm-motion 1\n", "line 1: calm-motion is neither yes nor no"},
        {"speed 75\nspeed 75\n", "line 2: speed was already given on line 1"},
    };
    for (const auto& c : damaged) {
        EXPECT_FALSE(Settings::parse(c.text, read, problem, defaults)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
        // The last good read left calmMotion false, so finding it true in the first round shows
        // that a failed parse writes the given defaults into read rather than leaving it
        // untouched.
        EXPECT_TRUE(read.calmMotion) << "left at the defaults";
        EXPECT_EQ(read.speed.percent, 100) << c.text;
    }
}

}  // namespace
