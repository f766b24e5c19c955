// SyncedFile: the two steps every file the game writes for the player takes (a kept
// setting, a notebook page): its folder made when missing, and its bytes written whole
// and on disk before the file is given its name.
#pragma once

#include <cstddef>
#include <string>

class SyncedFile {
public:
    // Every missing folder on the way to `folder` (mkdir -p), each made with mode. False
    // when one cannot be made or `folder` is no folder: failedAt is the folder on the way
    // that failed and error the reason (ENOTDIR when something else lies there).
    static bool makeFolders(const std::string& folder, unsigned mode, std::string& failedAt, int& error);
    // All size bytes to fd, through short writes and interruptions, then fsync and close;
    // fd is closed either way. False with the reason in error.
    static bool writeAndClose(int fd, const void* data, size_t size, int& error);
};
