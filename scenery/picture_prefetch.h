// PicturePrefetch: decodes the start-up pictures on a helper thread while the main
// thread opens the window, so that the set-up finds their pixels ready. Decoding is
// all it does: every GL call stays on the main thread, in the set-up's order.
#pragma once

#include <string>
#include <vector>

#include "scenery/png_loader.h"

struct PrefetchRequest {
    std::string file;  // the path exactly as the loader will be asked for it
    bool rgba;         // decoded as pngBind uploads it; false: as pngLoadRaw reads it
};

// Starts decoding the files, in the order given, on one helper thread. A second call
// while the first list is open does nothing.
void startPicturePrefetch(std::vector<PrefetchRequest> requests);

// Hands over the decoded picture of a file that was asked for in the same layout,
// waiting for its decode if need be. False when it was not asked for, was taken
// already, or failed: the caller then decodes it itself, which also reports the failure.
bool takePrefetchedPicture(const char* file, bool rgba, PngRawInfo* out);

// Waits for the helper thread and frees whatever was never taken.
void finishPicturePrefetch();
