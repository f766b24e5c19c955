// ShareLink: a finished run as a text to share: its seed or daily date, its time, and a
// link to the web page whose address fragment (#replay=, never sent to a server) carries
// the replay's file bytes in URL-safe base64 (RFC 4648 section 5, no padding).
#pragma once

#include <optional>
#include <string>

#include "game/replay.h"

class ShareLink {
public:
    // The fragment's key, after the '#'.
    static constexpr const char* fragmentKey = "replay=";

    static std::string encode(const std::string& bytes);
    // nullopt when text holds anything but the alphabet's characters, or a length no
    // encoding gives.
    static std::optional<std::string> decode(const std::string& text);
    // What the run is, in a few words: "Plasmoria, daily 2026-12-18: both bred in 1:23"
    // (or "stream 12345", or "not finished after 4:56").
    static std::string summary(const Replay& replay);
    // The summary and the link to pageUrl with the replay in its fragment, on one line.
    static std::string text(const Replay& replay, const std::string& pageUrl);
};
