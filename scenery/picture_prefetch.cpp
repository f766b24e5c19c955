// PicturePrefetch: one helper thread, a fixed list of pictures, and a condition
// variable that wakes the set-up when the picture it waits for is decoded.
#include "scenery/picture_prefetch.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

struct Entry {
    PrefetchRequest request;
    bool finished = false;  // the helper is done with it
    bool ok = false;        // decoded; raw holds the pixels
    bool taken = false;     // handed over (or given up) by the set-up
    PngRawInfo raw;
};

std::mutex mutex;
std::condition_variable decoded;
std::vector<Entry> entries;  // fixed while the helper runs

// An exit before the set-up finished (a display that cannot be opened, say) still
// waits for the helper and frees what it decoded: a joinable thread must not be
// destroyed. Declared after entries, so it goes first.
struct Helper {
    std::thread thread;
    ~Helper() {
        if (thread.joinable()) thread.join();
        for (Entry& entry : entries) std::free(entry.raw.data);
    }
};
Helper helper;

void decodeAll() {
    pngDecodeAheadOnThisThread();
    for (Entry& entry : entries) {
        PngRawInfo raw;
        const char* file = entry.request.file.c_str();
        const bool ok = entry.request.rgba ? pngLoadRgba(file, &raw) : pngLoadRaw(file, &raw);
        {
            std::lock_guard<std::mutex> lock(mutex);
            entry.raw = raw;
            entry.ok = ok;
            entry.finished = true;
        }
        decoded.notify_all();
    }
}

}  // namespace

void startPicturePrefetch(std::vector<PrefetchRequest> requests) {
    if (helper.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries.clear();
        for (PrefetchRequest& request : requests) entries.push_back(Entry{std::move(request), false, false, false, {}});
    }
    helper.thread = std::thread(decodeAll);
}

bool takePrefetchedPicture(const char* file, bool rgba, PngRawInfo* out) {
    if (file == nullptr || out == nullptr) return false;
    std::unique_lock<std::mutex> lock(mutex);
    for (Entry& entry : entries) {
        if (entry.taken || entry.request.rgba != rgba || entry.request.file != file) continue;
        decoded.wait(lock, [&entry] { return entry.finished; });
        entry.taken = true;
        if (!entry.ok) return false;
        *out = entry.raw;
        entry.raw.data = nullptr;
        return true;
    }
    return false;
}

void finishPicturePrefetch() {
    if (helper.thread.joinable()) helper.thread.join();
    std::lock_guard<std::mutex> lock(mutex);
    for (Entry& entry : entries) std::free(entry.raw.data);
    entries.clear();
}
