// StandardStreams: makes sure fds 0, 1 and 2 are open before anything else runs. Started
// with one closed (`2>&-`), the next file opened would take its number: the X connection
// would become stderr, and a one-line message would be written into the X protocol.
#pragma once

class StandardStreams {
public:
    // Opens /dev/null on each of fds 0-2 that is closed; false when one could not be.
    static bool ensureOpen();
};
