// WavHeader: walks the RIFF chunks for "fmt " and "data" and checks the format's fields
// against one another and against the bounds the game plays.
#include "platform/desktop/wav_header.h"

#include <cstring>

namespace {

constexpr uint16_t pcmFormat = 0x0001;
constexpr uint16_t floatFormat = 0x0003;
constexpr uint16_t extensibleFormat = 0xFFFE;  // the real format in the first two bytes of the sub-format

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

WavHeader WavHeader::read(const unsigned char* bytes, size_t size) {
    WavHeader header;
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        header.problem_ = "not a WAV file";
        return header;
    }
    const unsigned char* format = nullptr;  // the format chunk's body
    uint32_t formatLength = 0;
    bool haveData = false;
    // Chunks follow one another, each an id, a little-endian length and its bytes (padded to even).
    for (size_t at = 12; at + 8 <= size;) {
        const uint32_t length = le32(bytes + at + 4);
        const size_t body = at + 8;
        const size_t held = size - body;  // what the file holds of this chunk at most
        if (std::memcmp(bytes + at, "fmt ", 4) == 0 && format == nullptr) {
            if (length < 16 || held < 16) break;
            format = bytes + body;
            formatLength = length < held ? length : static_cast<uint32_t>(held);
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            // The decoder reads the format first: a data chunk before it is not one it plays.
            if (format == nullptr) break;
            header.dataBytes_ = length < held ? length : held;
            haveData = true;
            break;
        }
        if (length > held) break;
        at = body + length + (length & 1);
    }
    if (format == nullptr) {
        header.problem_ = "not a WAV file (no usable format chunk)";
        return header;
    }
    uint16_t encoding = le16(format);
    if (encoding == extensibleFormat && formatLength >= 26) encoding = le16(format + 24);
    header.channels_ = le16(format + 2);
    header.rate_ = le32(format + 4);
    const uint32_t byteRate = le32(format + 8);
    const uint16_t blockAlign = le16(format + 12);
    header.bits_ = le16(format + 14);

    const bool pcm = encoding == pcmFormat &&
                     (header.bits_ == 8 || header.bits_ == 16 || header.bits_ == 24 || header.bits_ == 32);
    const bool floats = encoding == floatFormat && header.bits_ == 32;
    std::string& problem = header.problem_;
    if (!pcm && !floats) {
        problem = "not plain samples (format " + std::to_string(encoding) + ", " + std::to_string(header.bits_) +
                  " bits; 8 to 32-bit PCM or 32-bit float are played)";
    } else if (header.channels_ == 0 || header.channels_ > maxChannels) {
        problem = std::to_string(header.channels_) + " channels (1 to " + std::to_string(maxChannels) + " are played)";
    } else if (header.rate_ < minRate || header.rate_ > maxRate) {
        problem = "a sample rate of " + std::to_string(header.rate_) + " Hz (" + std::to_string(minRate) + " to " +
                  std::to_string(maxRate) + " Hz are played)";
    } else if (blockAlign != header.channels_ * (header.bits_ / 8)) {
        problem = "a frame of " + std::to_string(blockAlign) + " bytes for " + std::to_string(header.channels_) +
                  " channels of " + std::to_string(header.bits_) + " bits";
    } else if (byteRate != static_cast<uint64_t>(header.rate_) * blockAlign) {
        problem = "a byte rate of " + std::to_string(byteRate) + " for " + std::to_string(header.rate_) +
                  " Hz and " + std::to_string(blockAlign) + "-byte frames";
    } else if (!haveData) {
        problem = "no sound data";
    } else {
        problem.clear();
    }
    return header;
}

double WavHeader::seconds() const {
    const uint64_t frameBytes = static_cast<uint64_t>(channels_) * (bits_ / 8);
    if (!problem_.empty() || frameBytes == 0 || rate_ == 0) return 0.0;
    return static_cast<double>(dataBytes_ / frameBytes) / rate_;
}
