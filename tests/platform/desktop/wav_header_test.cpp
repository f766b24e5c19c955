// WavHeader: a sound is weighed by what its file holds; a header whose fields disagree
// with one another, or with the rates and encodings the game plays, is refused.
#include "platform/desktop/wav_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The fields of a format chunk and how much data follows it.
struct Format {
    // The defaults agree with one another: 8000 Hz times one channel of 8 bits is 8000 bytes a
    // second in frames of one byte. A test can then spoil one field at a time.
    uint16_t encoding = 1;  // PCM
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint32_t byteRate = 8000;
    uint16_t blockAlign = 1;
    uint16_t bits = 8;
};

// Writes the low byte first, the order WAV uses, whatever the machine's own order is: 8000 is
// 0x1F40, so two bytes come out as 40 1F and four as 40 1F 00 00.
void put(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
// Copies exactly four characters and no terminator, so the text must have at least four.
void put(std::vector<unsigned char>& out, const char* text) { out.insert(out.end(), text, text + 4); }

// A WAV file: RIFF, WAVE, the format chunk (16 bytes, or 40 for the extensible one, whose
// sub-format is `subEncoding`), then a data chunk declaring `declared` bytes and holding `held`.
std::vector<unsigned char> wav(const Format& f, uint32_t declared, uint32_t held, uint16_t subEncoding = 0) {
    std::vector<unsigned char> out;
    put(out, "RIFF");
    put(out, 0, 4);  // the RIFF length: decoders and WavHeader go by the chunks
    put(out, "WAVE");
    put(out, "fmt ");
    put(out, subEncoding != 0 ? 40 : 16, 4);
    put(out, f.encoding, 2);
    put(out, f.channels, 2);
    put(out, f.rate, 4);
    put(out, f.byteRate, 4);
    put(out, f.blockAlign, 2);
    put(out, f.bits, 2);
    if (subEncoding != 0) {
        // 22 counts the bytes after this field: 2 valid bits, 4 mask and 16 sub-format. With the
        // 16 common bytes and this field's own 2 they make the 40 declared above.
        put(out, 22, 2);          // extension size
        put(out, f.bits, 2);      // valid bits
        put(out, 0, 4);           // channel mask
        put(out, subEncoding, 2);
        out.insert(out.end(), 14, 0);  // the rest of the sub-format GUID
    }
    put(out, "data");
    put(out, declared, 4);
    // 0x80 is the middle of the unsigned 8-bit range, that is silence. The amount comes from held
    // and not from declared, so a file can promise more than it has.
    out.insert(out.end(), held, 0x80);
    return out;
}

TEST(WavHeader, FieldsAreCheckedAgainstEachOtherAndTheRatesPlayed) {
    const Format cd{1, 2, 44100, 176400, 4, 16};
    // The byte rate is wrong here as well, but the expected message names the sample rate, so that
    // check has to come first.
    Format lying{1, 1, 1, 0xFFFFFFFFu, 1, 8};  // 1 Hz: resampled to the output, 44100 times the bytes
    Format fast = cd;
    fast.rate = 192001;
    // The byte rate is kept in step with the sample rate, so only the upper limit is left to
    // refuse this one. The fastest format below sits exactly on that limit and passes.
    fast.byteRate = 192001 * 4;
    Format fastest = cd;
    fastest.rate = 192000;
    fastest.byteRate = 192000 * 4;
    Format slow{1, 1, 7999, 7999, 1, 8};
    Format wrongByteRate = cd;
    wrongByteRate.byteRate = 176401;
    Format wrongFrame = cd;
    // Two channels of 16 bits need 4 bytes. A 2-byte frame also disagrees with the byte rate, yet
    // the message expected is the one about the frame, so it is reported ahead of the byte rate.
    wrongFrame.blockAlign = 2;
    Format silentChannels = cd;
    silentChannels.channels = 0;
    Format nineChannels{1, 9, 8000, 8000 * 9, 9, 8};
    const Format adpcm{2, 1, 22050, 11155, 512, 4};
    const Format floats{3, 1, 48000, 192000, 4, 32};
    const Format doubles{3, 1, 48000, 384000, 8, 64};
    // The byte rate and frame fit samples stored in two bytes, which leaves the 12 bits as the
    // reason for refusal.
    const Format twelveBits{1, 1, 8000, 16000, 2, 12};
    Format extensible = cd;
    // 0xFFFE says that the real encoding stands in the sub-format. The case below passes 1 there,
    // so the file counts as PCM.
    extensible.encoding = 0xFFFE;
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        std::string problem;
        double seconds;
    };
    // The length is the data held divided by the byte rate: 88200 / 176400 is 0.5 s. Where
    // 0x7FFFFFFF bytes are declared but 4000 held, it is 4000 / 8000, again 0.5 s, and not the
    // 268435 s the header would give. A refused file has a length of 0.
    const Case cases[] = {
        {"8 kHz mono 8-bit, one second", wav(Format{}, 8000, 8000), "", 1.0},
        {"CD quality, half a second", wav(cd, 88200, 88200), "", 0.5},
        {"192 kHz is taken", wav(fastest, 768000, 768000), "", 1.0},
        {"32-bit float", wav(floats, 96000, 96000), "", 0.5},
        {"extensible PCM", wav(extensible, 176400, 176400, 1), "", 1.0},
        {"a declared length past the end: what the file holds", wav(Format{}, 0x7FFFFFFF, 4000), "", 0.5},
        {"a 1 Hz rate with a byte rate of 0xFFFFFFFF", wav(lying, 2000, 2000),
         "a sample rate of 1 Hz (8000 to 192000 Hz are played)", 0.0},
        {"7999 Hz", wav(slow, 7999, 7999), "a sample rate of 7999 Hz (8000 to 192000 Hz are played)", 0.0},
        {"192001 Hz", wav(fast, 4, 4), "a sample rate of 192001 Hz (8000 to 192000 Hz are played)", 0.0},
        {"a byte rate off by one", wav(wrongByteRate, 4, 4), "a byte rate of 176401 for 44100 Hz and 4-byte frames",
         0.0},
        {"a frame size that is not channels times sample size", wav(wrongFrame, 4, 4),
         "a frame of 2 bytes for 2 channels of 16 bits", 0.0},
        {"no channels", wav(silentChannels, 4, 4), "0 channels (1 to 8 are played)", 0.0},
        {"nine channels", wav(nineChannels, 9, 9), "9 channels (1 to 8 are played)", 0.0},
        {"ADPCM", wav(adpcm, 512, 512), "not plain samples (format 2, 4 bits; 8 to 32-bit PCM or 32-bit float are played)",
         0.0},
        {"64-bit float", wav(doubles, 8, 8),
         "not plain samples (format 3, 64 bits; 8 to 32-bit PCM or 32-bit float are played)", 0.0},
        {"12-bit PCM", wav(twelveBits, 2, 2),
         "not plain samples (format 1, 12 bits; 8 to 32-bit PCM or 32-bit float are played)", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavHeader header = WavHeader::read(c.file.data(), c.file.size());
        EXPECT_EQ(header.problem(), c.problem);
        EXPECT_NEAR(header.seconds(), c.seconds, 1e-9);
    }
}

TEST(WavHeader, ChunksAreWalkedToTheFormatAndTheData) {
    // The slices below rely on this layout: the RIFF header is bytes 0 to 11, the format chunk 12
    // to 35, and the data chunk starts at 36.
    const std::vector<unsigned char> plain = wav(Format{}, 800, 800);
    // A LIST chunk of odd length (padded to even) between the header and the format chunk.
    std::vector<unsigned char> withList(plain.begin(), plain.begin() + 12);
    put(withList, "LIST");
    // The length says 3 although 4 bytes follow, as the padding byte is not counted. A walk that
    // stepped by 3 would land on the padding and miss the format chunk.
    put(withList, 3, 4);
    withList.insert(withList.end(), {'a', 'b', 'c', 0});
    withList.insert(withList.end(), plain.begin() + 12, plain.end());
    // The data chunk ahead of the format chunk: decoders read the format first.
    std::vector<unsigned char> dataFirst(plain.begin(), plain.begin() + 12);
    // Both chunks are whole here, so it is only their order that makes the file unusable.
    put(dataFirst, "data");
    put(dataFirst, 2, 4);
    dataFirst.insert(dataFirst.end(), {0x80, 0x80});
    dataFirst.insert(dataFirst.end(), plain.begin() + 12, plain.begin() + 36);
    const std::vector<unsigned char> noData(plain.begin(), plain.begin() + 36);
    // 30 bytes leave the 8-byte chunk header and 10 of the 16 bytes it declares.
    const std::vector<unsigned char> cutFormat(plain.begin(), plain.begin() + 30);
    std::vector<unsigned char> ogg = plain;
    // Only the first four bytes change. WAVE is still in its place at byte 8, so the first tag
    // alone must be enough to refuse the file.
    std::copy_n("OggS", 4, ogg.begin());
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        std::string problem;
        double seconds;
    };
    // Twelve zero bytes are as long as a RIFF header but carry no tags. For the empty file data()
    // may be null, so read() has to go by the size before it looks at a byte.
    const Case cases[] = {
        {"plain", plain, "", 0.1},
        {"a LIST chunk first", withList, "", 0.1},
        {"data before the format", dataFirst, "not a WAV file (no usable format chunk)", 0.0},
        {"no data chunk", noData, "no sound data", 0.0},
        {"the format chunk cut short", cutFormat, "not a WAV file (no usable format chunk)", 0.0},
        {"no RIFF", ogg, "not a WAV file", 0.0},
        {"twelve bytes of nothing", std::vector<unsigned char>(12, 0), "not a WAV file", 0.0},
        {"empty", {}, "not a WAV file", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavHeader header = WavHeader::read(c.file.data(), c.file.size());
        EXPECT_EQ(header.problem(), c.problem);
        EXPECT_NEAR(header.seconds(), c.seconds, 1e-9);
    }
}

// Runs the real sound files through the same checks, so replacing one with an encoding or rate
// that is refused fails here. The bounds on the length are wide and only catch a sound that is
// nearly empty or far too long.
TEST(WavHeader, TheShippedChimesPass) {
    for (const char* name : {"audio/chime.wav", "audio/finish.wav"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(PLASMORIA_SOURCE_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in) << "missing";
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const WavHeader header = WavHeader::read(bytes.data(), bytes.size());
        EXPECT_EQ(header.problem(), "");
        EXPECT_GT(header.seconds(), 0.5);
        EXPECT_LT(header.seconds(), 10.0);
    }
}

}  // namespace
