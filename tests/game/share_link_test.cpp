// A finished run shared as a text: URL-safe base64 that reads back to the same bytes and
// refuses anything else, and a link whose replay verifies where it is opened.
#include "game/share_link.h"

#include <gtest/gtest.h>

#include <string>

#include "game/replay_check.h"
#include "support/scripted_player.h"

namespace {

TEST(ShareLinkBase64, TheUrlSafeAlphabetWithoutPadding) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},          {"f", "Zg"},         {"fo", "Zm8"},
        {"foo", "Zm9v"},   {"foob", "Zm9vYg"},  {"fooba", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff", 2), "-_8"},  // where plain base64 writes + and /
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareLink::encode(c.bytes), c.text);
        EXPECT_EQ(ShareLink::decode(c.text), c.bytes) << c.text;
    }
    for (const char* bad : {"Zm9v=", "Zm+v", "Zm/v", "Z", "Zm9vY", "Zm 9v", "Zm9v%3D"}) {
        EXPECT_FALSE(ShareLink::decode(bad)) << bad;
    }
}

TEST(ShareLinkText, AFinishOffersItsTextAndTheLinkVerifies) {
    ScriptedPlayer player(25, 7);  // a player that breeds both targets within three minutes
    player.core.pageUrl = "https://example.org/plasmoria/";
    EXPECT_EQ(player.core.shareText, "");
    while (player.core.recorder.recording && player.core.world->progress.playSeconds < 180.0) player.play(1.0);
    ASSERT_TRUE(player.core.world->progress.finish.done()) << "no finish; pick another player";
    const Replay& replay = player.core.endedReplay;
    const std::string summary = "Plasmoria, stream " + std::to_string(replay.seed) + ": both bred in " +
                                Finish::formatPlayTime(replay.finishedAt);
    EXPECT_EQ(ShareLink::summary(replay), summary);
    EXPECT_EQ(player.core.overlay().share, "Shared: " + summary);
    const std::string& text = player.core.shareText;
    const std::string head = summary + " https://example.org/plasmoria/#replay=";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    const std::string fragment = text.substr(head.size());
    EXPECT_EQ(fragment.find_first_of("\n+/="), std::string::npos) << "not one line of URL-safe characters";
    const std::optional<std::string> bytes = ShareLink::decode(fragment);
    ASSERT_TRUE(bytes);
    const ReplayCheck::Verdict verdict = ReplayCheck::check(*bytes);
    EXPECT_TRUE(verdict.verified) << verdict.line;
}

}  // namespace
