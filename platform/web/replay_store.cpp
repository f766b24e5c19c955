// ReplayStore in a browser: not kept yet; the page's storage will hold them.
#include "platform/replay_store.h"

bool ReplayStore::keep(const Replay&) { return false; }
