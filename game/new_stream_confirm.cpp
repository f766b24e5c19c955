// NewStreamConfirm: the second N within the window confirms.
#include "game/new_stream_confirm.h"

bool NewStreamConfirm::press(double nowSeconds, bool somethingToLose) {
    if (!somethingToLose || asking(nowSeconds)) {
        clear();
        return true;
    }
    askedAt = nowSeconds;
    return false;
}

bool NewStreamConfirm::asking(double nowSeconds) const {
    // The window's end is included: asked at 10.0, an N at 13.0 still confirms, while one at 13.5
    // asks anew.
    return askedAt >= 0.0 && nowSeconds >= askedAt && nowSeconds - askedAt <= windowSeconds;
}
