// DataFile: opens a file the game reads (a picture, the mask, a sound) and refuses, at
// once and without blocking, anything that is not a regular file: a FIFO, a folder, a device.
#pragma once

#include <cstdio>
#include <string>

class DataFile {
public:
    explicit DataFile(const char* path);  // opens it; ok() tells whether it took
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool ok() const { return fd >= 0; }
    // Why the file was refused, for the caller's one line, e.g. "not a regular file (a FIFO)".
    const std::string& reason() const { return why; }
    long long size() const { return bytes; }  // bytes; 0 when refused
    bool missing() const { return absent; }   // refused because there is no such file

    // Hands the open file over as a read-only stdio stream that the caller closes; null
    // (with reason() set) when refused or when the stream cannot be made.
    std::FILE* releaseStream();

private:
    int fd = -1;            // the open file, or -1
    long long bytes = 0;    // its size
    std::string why;        // the reason it was refused
    bool absent = false;    // the open failed with ENOENT
};
