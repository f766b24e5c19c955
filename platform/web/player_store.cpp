// PlayerStore in a browser: the page's localStorage, under plasmoria-settings and
// plasmoria-bests. Storage the browser disables (private modes, blocked cookies) or
// fills throws: the game then goes on without, after one line in the console.
#include "platform/player_store.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "render/say_line.h"

namespace {

// The longest text read back, as on the desktop: the texts kept are a few hundred bytes.
constexpr size_t maxBytes = 64 * 1024;

const char* keyOf(PlayerStore::Kind kind) {
    return kind == PlayerStore::Kind::Settings ? "plasmoria-settings" : "plasmoria-bests";
}

// What the console's lines call the text, as the desktop's do.
const char* nameOf(PlayerStore::Kind kind) {
    return kind == PlayerStore::Kind::Settings ? "the settings" : "the best times";
}

// The item's text as UTF-8 into buffer (size bytes, its end included): its length in
// bytes; -1 when there is none, -2 when the storage threw or the text is longer than
// size - 1 bytes (after one line in the console naming the text as `what`).
EM_JS(int, readItem, (const char* key, const char* what, char* buffer, int size), {
    const name = UTF8ToString(what);
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return -1;
        const length = lengthBytesUTF8(text);
        if (length > size - 1) {
            err('plasmoria: ' + name + ' were not read: larger than 64 KiB');
            return -2;
        }
        stringToUTF8(text, buffer, size);
        return length;
    } catch (e) {
        err('plasmoria: ' + name + ' were not read: ' + e);
        return -2;
    }
});

// 1 once the storage holds text under key, 0 when it threw (after one line in the
// console naming the text as `what`).
EM_JS(int, writeItem, (const char* key, const char* what, const char* text), {
    const name = UTF8ToString(what);
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        err('plasmoria: ' + name + ' were not kept: ' + e);
        return 0;
    }
});

}  // namespace

std::optional<std::string> PlayerStore::load(Kind kind) {
    std::vector<char> buffer(maxBytes + 1);
    const int length = readItem(keyOf(kind), nameOf(kind), buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0) return std::nullopt;
    return std::string(buffer.data(), static_cast<size_t>(length));
}

bool PlayerStore::save(Kind kind, const std::string& text) {
    // UTF8ToString stops at the first NUL: a text holding one would be kept cut short.
    if (text.find('\0') != std::string::npos) {
        sayLine("%s were not kept: the text holds a NUL byte", nameOf(kind));
        return false;
    }
    return writeItem(keyOf(kind), nameOf(kind), text.c_str()) == 1;
}

// A page runs one game at a time on its own thread: read, merge and write follow one
// another with nothing between. (Another tab may write between them; it keeps its own
// bests in memory and writes them whole again at its next best.)
std::optional<std::string> PlayerStore::update(Kind kind, const Merge& merge, std::string& reason) {
    const std::string text = merge(load(kind));
    if (!save(kind, text)) {
        reason = "the browser's storage refused it";
        return std::nullopt;
    }
    return text;
}
