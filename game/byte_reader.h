// ByteReader: reads what ByteWriter wrote, never past the end: a read beyond the bytes,
// or a number too long for its type, gives 0 and marks the reader failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes(bytes) {}

    bool failed = false;  // a read ran past the end or met a malformed number
    bool atEnd() const { return position >= bytes.size(); }
    size_t offset() const { return position; }  // bytes read so far

    uint8_t byte();
    uint64_t varint();
    int64_t signedVarint();
    uint64_t word64();
    float float32();
    double float64();
    // At most maxLength bytes; a longer one fails.
    std::string text(size_t maxLength);

private:
    const std::string& bytes;
    size_t position = 0;
};
