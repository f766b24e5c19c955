// ReplayStore in a browser: each replay an item of the page's localStorage, under
// "plasmoria-replay/" and its ReplayShelf name, its file's bytes in URL-safe base64 (the
// text a share link carries); the items ReplayShelf lets go of are removed. Storage the
// browser disables or fills throws: one line in the console, and nothing else changes.
#include "platform/replay_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "game/replay_file.h"
#include "game/replay_shelf.h"
#include "game/share_link.h"

namespace {

constexpr const char* prefix = "plasmoria-replay/";

// 1 once the storage holds text under key, 0 when it threw (after one line in the console).
EM_JS(int, keepItem, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        err('plasmoria: the replay was not kept: ' + e);
        return 0;
    }
});

// The names under prefix, one a line, in a buffer the caller frees; null when the storage threw.
EM_JS(char*, listItems, (const char* prefix), {
    try {
        const start = UTF8ToString(prefix);
        const names = [];
        for (let i = 0; i < window.localStorage.length; ++i) {
            const key = window.localStorage.key(i);
            if (key !== null && key.startsWith(start)) names.push(key.slice(start.length));
        }
        return allocateUTF8(names.join('\n'));
    } catch (e) {
        return 0;
    }
});

EM_JS(void, removeItem, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

}  // namespace

bool ReplayStore::keep(const Replay& replay) {
    const std::string name = ReplayShelf::nameOf(replay, std::time(nullptr));
    const std::string text = ShareLink::encode(ReplayFile::write(replay));
    if (keepItem((prefix + name).c_str(), text.c_str()) == 0) return false;
    char* listed = listItems(prefix);
    if (listed == nullptr) return true;
    std::vector<std::string> names;
    std::string all(listed);
    std::free(listed);
    size_t from = 0;
    while (from <= all.size()) {
        const size_t end = all.find('\n', from);
        const std::string one = all.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!one.empty()) names.push_back(one);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    for (const std::string& gone : ReplayShelf::letGo(names)) removeItem((prefix + gone).c_str());
    return true;
}
