// ByteWriter: floats by their bits, so that they read back bit for bit.
#include "game/byte_writer.h"

#include <cstring>

// Appends each value to bytes in the layout ByteReader expects; a change to either side must be
// matched in the other.
void ByteWriter::varint(uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low eight bits: 300 goes out as 0xAC, then 0x02.
        byte(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    byte(static_cast<uint8_t>(value));
}

void ByteWriter::signedVarint(int64_t value) {
    // value >> 63 is all ones for a negative number, so -2 becomes 3.
    varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

void ByteWriter::word64(uint64_t value) {
    for (int i = 0; i < 8; ++i) byte(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::float32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::float64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    word64(bits);
}

void ByteWriter::text(const std::string& value) {
    varint(value.size());
    bytes += value;
}
