// ByteWriter: the little-endian words and variable-length numbers a replay is made of,
// appended to a string of bytes.
#pragma once

#include <cstdint>
#include <string>

class ByteWriter {
public:
    std::string bytes;

    void byte(uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    // 7 bits a byte, low first; the top bit says another byte follows.
    void varint(uint64_t value);
    // Small signed numbers in few bytes: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
    void signedVarint(int64_t value);
    void word64(uint64_t value);
    void float32(float value);
    void float64(double value);
    void text(const std::string& value);  // its length, then its bytes
};
