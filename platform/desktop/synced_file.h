// SyncedFile: the two steps every file the game writes for the player takes (a kept
// setting, a notebook page): its folder made when missing, under a base that is there,
// and its bytes written whole and on disk before the file is given its name.
#pragma once

#include <cstddef>
#include <string>

class SyncedFile {
public:
    // Every missing folder from base down to `folder` (mkdir -p below base), each made with
    // mode. base itself is never made: it is the player's (a home, an XDG folder) and must
    // be there. False when base is missing or no folder, `folder` is not under it, or a
    // folder on the way cannot be made: failedAt is that folder (base when base failed)
    // and error the reason (ENOTDIR when something else lies there).
    static bool makeFolders(const std::string& base, const std::string& folder, unsigned mode, std::string& failedAt,
                            int& error);
    // All size bytes to fd, through short writes and interruptions, then fsync and close;
    // fd is closed either way. False with the reason in error.
    static bool writeAndClose(int fd, const void* data, size_t size, int& error);
};
