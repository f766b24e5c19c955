// ByteReader: every read checks the bytes left first.
#include "game/byte_reader.h"

#include <cstring>

// Decodes numbers and text from a string it only refers to, so that string must outlive the
// reader. The numbers are all built from this method, which at the end sets failed and stays where
// it is. No read clears failed, so a caller can make several reads and check it once afterwards.
uint8_t ByteReader::byte() {
    if (position >= bytes.size()) {
        failed = true;
        return 0;
    }
    return static_cast<uint8_t>(bytes[position++]);
}

// The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
uint64_t ByteReader::varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t b = byte();
        if (failed) return 0;
        value |= static_cast<uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return value;
    }
    failed = true;  // ten bytes and still going: no number of ours
    return 0;
}

int64_t ByteReader::signedVarint() {
    const uint64_t z = varint();
    // Undoes the writer's zigzag: the low bit picks the sign, so 3 becomes 1 ^ -1 = -2.
    return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
}

uint64_t ByteReader::word64() {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(byte()) << (8 * i);
    return failed ? 0 : value;
}

float ByteReader::float32() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(byte()) << (8 * i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return failed ? 0.0f : value;
}

double ByteReader::float64() {
    const uint64_t bits = word64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ByteReader::text(size_t maxLength) {
    const uint64_t length = varint();
    // Compared with the bytes left rather than by adding length to position, since a huge length
    // could wrap the sum round.
    if (failed || length > maxLength || length > bytes.size() - position) {
        failed = true;
        return {};
    }
    std::string value = bytes.substr(position, static_cast<size_t>(length));
    position += static_cast<size_t>(length);
    return value;
}
