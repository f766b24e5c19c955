// ShareLink: base64 over the file's bytes, six bits a character, most significant first.
#include "game/share_link.h"

#include "game/replay_file.h"
#include "sim/finish.h"

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of alphabet: the two must change together. Gives -1 for a character outside it.
int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

std::string ShareLink::encode(const std::string& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t bits = 0;
    int held = 0;  // bits held, 0 .. 12
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended over the bits still held.
        // Older bits shifted out at the top were already written.
        bits = (bits << 8) | static_cast<uint8_t>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            text.push_back(alphabet[(bits >> held) & 63]);
        }
    }
    // The 2 or 4 bits left over are filled with zeros on the right. The single byte "M" (01001101)
    // gives 010011, "T", then 01 widened to 010000, "Q".
    if (held > 0) text.push_back(alphabet[(bits << (6 - held)) & 63]);
    return text;
}

std::optional<std::string> ShareLink::decode(const std::string& text) {
    // A last group of one character holds less than a byte: no encoding ends so.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const int value = valueOf(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        held += 6;
        // At most 6 bits are held before a character adds its 6, so one character completes at
        // most one byte and no loop is needed.
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    // Bits still held are the encoder's zero filling and are dropped: "TQ" brings 12 bits, 8 make
    // "M" and 4 go.
    return bytes;
}

// A run with a daily date is named by it, and its seed is then left out.
std::string ShareLink::summary(const Replay& replay) {
    std::string line = "Plasmoria, " + (replay.daily.empty() ? "stream " + std::to_string(replay.seed)
                                                             : "daily " + replay.daily);
    line += replay.finished() ? ": both bred in " + Finish::formatPlayTime(replay.finishedAt)
                              : ": not finished after " + Finish::formatPlayTime(replay.playSeconds);
    return line;
}

std::string ShareLink::text(const Replay& replay, const std::string& pageUrl) {
    return summary(replay) + " " + pageUrl + "#" + fragmentKey + encode(ReplayFile::write(replay));
}
