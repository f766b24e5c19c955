// PageSaver in a browser: the PNG's bytes become a download through a blob link, named
// by the local date and time as on the desktop.
#include "platform/page_saver.h"

#include <emscripten.h>

#include <cstdio>
#include <ctime>

#include "render/say_line.h"

namespace {

// 1 once the browser was handed the download, 0 when the page refused it.
EM_JS(int, offerDownload, (const unsigned char* bytes, int length, const char* name), {
    try {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: 'image/png'});
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The browser has taken the blob once the click's task has run.
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool PageSaver::save(const std::vector<uint8_t>& png) {
    if (png.empty()) {
        sayLine("the notebook page was not saved: no picture");
        return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "plasmoria-notebook-%Y-%m-%d-%H-%M-%S.png", &local);
    if (!offerDownload(png.data(), static_cast<int>(png.size()), name)) {
        sayLine("the notebook page was not saved: the page refused the download");
        return false;
    }
    std::printf("notebook page saved: %s\n", name);
    return true;
}
