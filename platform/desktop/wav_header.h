// WavHeader: what a RIFF WAVE file says about its sound (encoding, channels, sample size,
// rate) and how much sound it holds, read from its bytes before any decoder sees them,
// so that a sound is weighed by what it holds rather than by what its header claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class WavHeader {
public:
    static constexpr uint32_t minRate = 8000;    // Hz; below, resampling to the output multiplies the sound
    static constexpr uint32_t maxRate = 192000;  // Hz
    static constexpr uint16_t maxChannels = 8;   // the most the decoder takes

    // Reads the header of a whole file held in memory. problem() is "" when the file is
    // plain PCM (8, 16, 24 or 32 bits) or 32-bit float samples at a sane rate, with the
    // byte rate and the frame size agreeing with the rest; else it says what is wrong.
    static WavHeader read(const unsigned char* bytes, size_t size);

    const std::string& problem() const { return problem_; }
    uint32_t rate() const { return rate_; }              // frames a second
    uint16_t channels() const { return channels_; }      // samples a frame
    uint16_t bitsPerSample() const { return bits_; }
    uint64_t dataBytes() const { return dataBytes_; }    // the data chunk, cut to what the file holds
    // The sound's length from what the file holds: data bytes over frame size and rate.
    double seconds() const;

private:
    std::string problem_ = "not read";
    uint32_t rate_ = 0;
    uint16_t channels_ = 0;
    uint16_t bits_ = 0;
    uint64_t dataBytes_ = 0;
};
