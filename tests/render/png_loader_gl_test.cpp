// The PNG loader: decoding checked against the PngSuite corpus and its reference
// decodes, refusal of damaged and hostile files, and the texture upload.
#include "render/png_loader.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/png_fixture.h"
#include "support/gl_limits.h"
#include "support/gl_window.h"

namespace {

namespace fs = std::filesystem;

// The build has to define PLASMORIA_PNGSUITE_DIR as a string. Pictures are read from the png
// folder below it and their reference samples from the json folder, matched by base name.
const fs::path corpus = PLASMORIA_PNGSUITE_DIR;

// Reads a file that holds one flat JSON array of non-negative integers.
bool readJsonArray(const fs::path& path, std::vector<int>& values) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size_t at = 0;
    const auto skipSpace = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    skipSpace();
    // The bounds test comes first, so an empty file fails here instead of being indexed; the ++
    // then steps past the bracket.
    if (at >= text.size() || text[at++] != '[') return false;
    values.clear();
    skipSpace();
    if (at < text.size() && text[at] == ']') return true;
    // One number and one separator a turn. After a comma the loop asks for a digit again, so
    // "[1,]" is refused, as is a minus sign or a decimal point.
    for (;;) {
        skipSpace();
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
        long value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at++] - '0');
            // Checked after every digit, so value never grows past 65535 * 10 + 9 and cannot
            // overflow however long the run of digits is. 65535 is the largest 16-bit sample.
            if (value > 65535) return false;
        }
        values.push_back(static_cast<int>(value));
        skipSpace();
        if (at >= text.size()) return false;
        const char next = text[at++];
        if (next == ']') break;
        if (next != ',') return false;
    }
    skipSpace();
    // Anything but white space after the closing bracket fails the read.
    return at == text.size();
}

// The reference RGBA of a corpus picture at 8 bits a sample: the _to8 version of a
// 16-bit picture where there is one, else the high byte of every 16-bit sample.
// The _to8 files were rounded rather than cut, so 16-bit pictures compare within 1.
bool readReference(const std::string& name, uint32_t depth, std::vector<int>& rgba) {
    const fs::path to8 = corpus / "json" / (name + "_to8.json");
    // Without a _to8 file a 16-bit picture falls through to its full-depth reference. A _to8 file
    // that exists but cannot be parsed is a failure, not a reason to fall back.
    if (depth == 16 && fs::exists(to8)) return readJsonArray(to8, rgba);
    if (!readJsonArray(corpus / "json" / (name + ".json"), rgba)) return false;
    if (depth == 16) {
        // 43981 (0xABCD) becomes 171 (0xAB), and 65535 becomes 255.
        for (int& sample : rgba) sample >>= 8;
    }
    return true;
}

// Base names of the corpus pictures, without folder or extension. A leading x marks a corrupt
// picture, so the flag picks one group or the other.
std::vector<std::string> corpusNames(bool corrupt) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception; the count check in the calling test then reports it.
    for (const auto& entry : fs::directory_iterator(corpus / "png", error)) {
        const fs::path path = entry.path();
        if (path.extension() != ".png") continue;
        const std::string name = path.stem().string();
        if ((name[0] == 'x') == corrupt) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the tests run and report in the same order
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// The corpus's counts of valid and corrupt pictures: a test that walks the corpus
// checks it found them all, so a missing or partial copy fails instead of passing empty.
constexpr size_t validPictures = 161;
constexpr size_t corruptPictures = 14;

std::string picturePath(const std::string& name) { return (corpus / "png" / (name + ".png")).string(); }

// The first difference between a decode and the reference beyond the tolerance,
// or "" when they agree.
std::string firstDifference(const unsigned char* data, const std::vector<int>& expected, int tolerance) {
    // The loop is bounded by the reference, so data must hold at least that many bytes. Callers
    // compare the reference's size with the picture's before they come here.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::abs(data[i] - expected[i]) > tolerance) {
            std::ostringstream out;
            // The cast prints the sample as a number; an unsigned char would go out as a
            // character.
            out << "sample " << i << " is " << int{data[i]} << ", expected " << expected[i];
            return out.str();
        }
    }
    return "";
}

// Runs a load with stderr captured and hands back what it printed.
template <typename Load>
std::string stderrOf(Load load) {
    // Google Test allows one stderr capture at a time, so load must not call stderrOf itself.
    // Expectations on the printed text belong after the return, when the capture has ended.
    testing::internal::CaptureStderr();
    load();
    return testing::internal::GetCapturedStderr();
}

// The one failure line: "plasmoria: cannot load FILE: REASON\n".
void expectOneFailureLine(const std::string& printed, const std::string& file,
                          const std::string& reasonPart = "") {
    const std::string head = "plasmoria: cannot load " + file + ": ";
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(printed.rfind(head, 0), 0u) << printed;
    // The extra 1 is the closing newline: a line with the head and nothing after it fails.
    EXPECT_GT(printed.size(), head.size() + 1) << "no reason given: " << printed;
    if (!reasonPart.empty()) {
        EXPECT_NE(printed.find(reasonPart), std::string::npos) << printed;
    }
}


using Pixels = std::unique_ptr<unsigned char, decltype(&std::free)>;

// A failed ASSERT returns from this function alone, so the caller's loop still goes on to the
// remaining pictures.
void expectRgbaMatchesReference(const std::string& name) {
    PngRawInfo info;
    bool loaded = false;
    const std::string printed = stderrOf([&] { loaded = pngLoadRgba(picturePath(name).c_str(), &info); });
    // Ownership is taken before the first ASSERT, so an early return still frees the samples. A
    // null pointer is left alone by unique_ptr.
    const Pixels owner(info.data, &std::free);
    ASSERT_TRUE(loaded) << printed;
    EXPECT_EQ(printed, "") << "a valid picture prints nothing";
    ASSERT_EQ(info.components, 4u);
    std::vector<int> expected;
    ASSERT_TRUE(readReference(name, info.depth, expected));
    // Makes the comparison below stay inside the decoded buffer, and catches a reference that
    // belongs to a picture of another size.
    ASSERT_EQ(expected.size(), static_cast<size_t>(info.width) * info.height * 4);
    // At 16 bits a sample may be rounded in the reference and cut in the decode: 0x12FF is 0x13
    // rounded but 0x12 cut. Lower depths have to match exactly.
    EXPECT_EQ(firstDifference(info.data, expected, info.depth == 16 ? 1 : 0), "");
}

TEST(PngSuite, EveryValidPictureDecodesToItsReferenceAsRgba) {
    const std::vector<std::string> names = corpusNames(false);
    ASSERT_EQ(names.size(), validPictures) << "valid pictures under " << corpus;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        expectRgbaMatchesReference(name);
    }
}

// Both entry points must refuse the same files, leave no pointer behind and print a single line
// naming the file.
TEST(PngSuite, EveryCorruptPictureIsRefusedWithOneLine) {
    const std::vector<std::string> names = corpusNames(true);
    ASSERT_EQ(names.size(), corruptPictures) << "corrupt pictures under " << corpus;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string file = picturePath(name);
        for (bool raw : {false, true}) {
            PngRawInfo info;
            // No Pixels owner is made in this loop: if the loader left this address in place,
            // freeing it would crash the test instead of failing the check below.
            info.data = reinterpret_cast<unsigned char*>(&info);  // must come back null
            // Starts as the wrong answer, so the check passes only if the call really returned
            // false.
            bool loaded = true;
            const std::string printed =
                stderrOf([&] { loaded = raw ? pngLoadRaw(file.c_str(), &info) : pngLoadRgba(file.c_str(), &info); });
            EXPECT_FALSE(loaded);
            EXPECT_EQ(info.data, nullptr);
            expectOneFailureLine(printed, file);
        }
    }
}

// What pngLoadRaw should report for one corpus picture: components is the number of bytes a pixel
// takes once decoded, depth the bits a sample has in the file.
struct RawCase {
    const char* name;
    uint32_t components;
    uint32_t depth;
};

// Builds the expected samples by picking channels out of the RGBA reference, so one reference
// serves every layout.
void expectRawLayout(const RawCase& c) {
    PngRawInfo info;
    const bool loaded = pngLoadRaw(picturePath(c.name).c_str(), &info);
    const Pixels owner(info.data, &std::free);
    ASSERT_TRUE(loaded);
    // An ASSERT because components indexes the kept table below; the cases use 1 to 4, which are
    // all in range.
    ASSERT_EQ(info.components, c.components);
    // The depth stays that of the file although samples come back as one byte each: basn0g01
    // reports 1 while its samples are compared as 0 and 255.
    EXPECT_EQ(info.depth, c.depth);
    std::vector<int> rgba;
    ASSERT_TRUE(readReference(c.name, info.depth, rgba));
    ASSERT_EQ(rgba.size(), static_cast<size_t>(info.width) * info.height * 4);
    // The reference's channels that this layout keeps: grey is R, grey alpha is A.
    static const std::vector<int> kept[] = {{}, {0}, {0, 3}, {0, 1, 2}, {0, 1, 2, 3}};
    std::vector<int> expected;
    for (size_t pixel = 0; pixel < rgba.size() / 4; ++pixel) {
        // With two components the reference pixel 90, 90, 90, 40 adds 90 and 40; with three it
        // adds 90, 90, 90. The empty entry 0 just makes the index equal the component count.
        for (int channel : kept[info.components]) expected.push_back(rgba[pixel * 4 + channel]);
    }
    EXPECT_EQ(firstDifference(info.data, expected, info.depth == 16 ? 1 : 0), "");
}

TEST(PngLoadRaw, KeepsTheLayoutOfTheFile) {
    const RawCase cases[] = {
        {"basn0g08", 1, 8},   // grey
        {"basn0g01", 1, 1},   // 1-bit grey, scaled to 0 and 255
        {"basi0g04", 1, 4},   // interlaced 4-bit grey
        {"tbbn0g04", 1, 4},   // grey stays grey despite its tRNS
        {"basn0g16", 1, 16},  // 16-bit grey cut to its high byte
        {"basn4a08", 2, 8},   // grey and alpha
        {"basn2c08", 3, 8},   // RGB
        {"basn3p08", 3, 8},   // palette
        {"basi3p02", 3, 2},   // interlaced 2-bit palette
        {"tbbn3p08", 4, 8},   // palette with tRNS
        {"basn6a16", 4, 16},  // 16-bit RGBA
        {"basi6a16", 4, 16},  // interlaced 16-bit RGBA
    };
    for (const RawCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRawLayout(c);
    }
}

// A PNG that claims any size but holds a few bytes of image data: enough to get past
// the header, so that the size check is what refuses it.
std::string writeClaimedSizePng(const std::string& name, uint32_t width, uint32_t height) {
    // The eight signature bytes. None of them is zero, so a plain literal keeps them all.
    std::string file = "\x89PNG\r\n\x1a\n";
    const auto be32 = [](std::string& out, uint32_t v) {
        // PNG numbers are big-endian: 2049 goes out as 0, 0, 8, 1.
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the checksum below covers type and data
        // together. Mixing them up would make the file fail for the wrong reason.
        be32(file, static_cast<uint32_t>(data.size()));
        const std::string body = type + data;
        file += body;
        be32(file, static_cast<uint32_t>(
                       crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    be32(header, width);
    be32(header, height);
    // The length is given because the zero bytes would otherwise end the string after the second
    // byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
    chunk("IHDR", header);
    const Bytef zeros[64] = {};
    Bytef packed[128];
    // On the way in this is the room in packed, on the way out the number of bytes written. 128 is
    // more than 64 bytes can need even if they do not shrink.
    uLongf packedSize = sizeof packed;
    compress(packed, &packedSize, zeros, sizeof zeros);
    chunk("IDAT", std::string(reinterpret_cast<const char*>(packed), packedSize));
    chunk("IEND", "");
    const std::string path = artifactPath("png_loader_" + name);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << file;
    return path;
}

// Binary mode writes the bytes unchanged, which lets writeTruncatedCopy use this for pieces of a
// PNG too.
std::string writeTextFile(const std::string& name, const std::string& content) {
    const std::string path = artifactPath("png_loader_" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string writeTruncatedCopy(const std::string& source, size_t keep, const std::string& name) {
    std::ifstream in(source, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The minimum means the copy can only be shorter; resizing beyond the end would pad it with
    // zeros.
    bytes.resize(std::min(keep, bytes.size()));
    return writeTextFile(name, bytes);
}

TEST(PngLoader, RefusesWhatItCannotReadWithOneLineGivingTheReason) {
    const std::string whole = picturePath("basn2c08");
    const size_t wholeSize = fs::file_size(whole);
    struct Case {
        std::string file;
        std::string reason;
    };
    // A FIFO with no writer: a blocking open would wait for good.
    const std::string fifo = artifactPath("fifo.png");
    // mkfifo fails if the name is taken, so a FIFO left by an earlier run has to go first.
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A PNG ends with a 12-byte IEND chunk, so cutting 6 bytes leaves the image data whole and
    // damages just the end marker. The sizes of 2049 lie one past the limit, and with both sides
    // too large the width is the one reported.
    const Case cases[] = {
        {"no/such/picture.png", "No such file or directory"},
        {artifactPath(""), "not a regular file (a folder)"},
        {fifo, "not a regular file (a FIFO)"},
        {writeTextFile("empty.png", ""), "not a PNG file"},
        {writeTextFile("text.png", "this is not a picture at all\n"), "not a PNG file"},
        {writeTruncatedCopy(whole, wholeSize / 2, "half.png"), "truncated"},
        {writeTruncatedCopy(whole, wholeSize - 6, "no_end.png"), "truncated"},
        {writeClaimedSizePng("huge.png", 65536, 65536), "width exceeds user limit in IHDR (the limit is 2048x2048"},
        {writeClaimedSizePng("too_wide.png", 2049, 1), "width exceeds user limit in IHDR (the limit is 2048x2048"},
        {writeClaimedSizePng("too_tall.png", 1, 2049), "height exceeds user limit in IHDR (the limit is 2048x2048"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (bool raw : {false, true}) {
            PngRawInfo info;
            bool loaded = true;
            const std::string printed = stderrOf(
                [&] { loaded = raw ? pngLoadRaw(c.file.c_str(), &info) : pngLoadRgba(c.file.c_str(), &info); });
            EXPECT_FALSE(loaded);
            EXPECT_EQ(info.data, nullptr);
            // A refused file may have claimed a size in its header; none of it may remain in the
            // result.
            EXPECT_EQ(info.width, 0u);
            expectOneFailureLine(printed, c.file, c.reason);
        }
    }
}

// The accepting side of the limit: 2048 must load where the test above has 2049 refused.
TEST(PngLoader, TakesPicturesAsLongOrAsTallAsTheLimit) {
    for (const auto& [width, height] : {std::pair{2048, 1}, std::pair{1, 2048}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::string file = artifactPath("png_loader_at_limit.png");
        // At one grey byte a pixel both shapes need exactly 2048 samples, so the same vector fits
        // either.
        ASSERT_TRUE(writePng(file, width, height, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(2048, 7)));
        PngRawInfo info;
        const std::string printed = stderrOf([&] { EXPECT_TRUE(pngLoadRaw(file.c_str(), &info)); });
        const Pixels owner(info.data, &std::free);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(info.width, static_cast<uint32_t>(width));
        EXPECT_EQ(info.height, static_cast<uint32_t>(height));
    }
}

// ---- Texture upload, in a real window ----

struct Level {
    int width;
    int height;
};

// Asks about the texture currently bound to GL_TEXTURE_2D. A level that was never defined reports
// a width of 0, which the tests use to show that a chain ends or is absent.
Level levelSize(int level) {
    Level size{};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &size.height);
    return size;
}

std::vector<unsigned char> levelPixels(int level) {
    const Level size = levelSize(level);
    std::vector<unsigned char> pixels(static_cast<size_t>(size.width) * size.height * 4);
    // Rows are written without padding, so the buffer of width * height * 4 bytes is filled
    // exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Whatever format the texture is stored in, the samples come back as RGBA; one stored without
    // alpha reads as 255 there.
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST(PngBind, UploadsTheTopRowFirstAndTheWholeMipmapChain) {
    ensureGlWindow();
    // 20x12, not a power of two: every row and column a colour of its own.
    const int width = 20;
    const int height = 12;
    std::vector<uint8_t> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The largest values are 19 * 12 = 228 and 11 * 20 = 220, so nothing wraps in a byte.
            // Constant blue and alpha should come through averaging unchanged.
            samples.insert(samples.end(), {static_cast<uint8_t>(x * 12), static_cast<uint8_t>(y * 20),
                                           100, 255});
        }
    }
    const std::string file = artifactPath("png_loader_rows.png");
    ASSERT_TRUE(writeRgbaPng(file, width, height, samples));

    PngInfo info;
    const unsigned int texture = pngBind(file.c_str(), PNG_BUILDMIPMAPS, PNG_ALPHA, &info, GL_CLAMP,
                                         GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(info.width, 20u);
    EXPECT_EQ(info.height, 12u);
    EXPECT_EQ(info.depth, 8u);
    EXPECT_TRUE(info.alpha);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // pngBind leaves its texture bound. levelSize, levelPixels and the parameter queries in these
    // tests depend on that.
    EXPECT_EQ(static_cast<unsigned int>(bound), texture);

    // Level 0 is the picture itself, its first row at t = 0.
    EXPECT_EQ(levelPixels(0), samples);
    // Sides halve rounding down and stop at 1: 5x3 gives 2x1, and that gives 1x1.
    const Level chain[] = {{20, 12}, {10, 6}, {5, 3}, {2, 1}, {1, 1}};
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(levelSize(level).width, chain[level].width);
        EXPECT_EQ(levelSize(level).height, chain[level].height);
    }
    EXPECT_EQ(levelSize(5).width, 0) << "nothing below 1x1";
    // The last level is the mean of the picture.
    const std::vector<unsigned char> last = levelPixels(4);
    // The tolerance leaves room for rounding over four reductions and for the 5x3 level, whose odd
    // sides do not halve evenly.
    EXPECT_NEAR(last[0], 114, 2);  // mean of x * 12 for x in 0..19
    EXPECT_NEAR(last[1], 110, 2);  // mean of y * 20 for y in 0..11
    EXPECT_EQ(last[2], 100);
    EXPECT_EQ(last[3], 255);
    // Deleting a bound texture also sets the binding back to 0, so nothing carries over into the
    // next test.
    glDeleteTextures(1, &texture);
}

TEST(PngBind, MipmapsWeighColourByAlpha) {
    ensureGlWindow();
    const std::string file = artifactPath("png_loader_three_and_a_hole.png");
    // Red, green and blue, all opaque, then a fully transparent black texel.
    ASSERT_TRUE(writeRgbaPng(file, 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}));
    const unsigned int texture =
        pngBind(file.c_str(), PNG_BUILDMIPMAPS, PNG_ALPHA, nullptr, GL_CLAMP, GL_NEAREST_MIPMAP_NEAREST,
                GL_LINEAR);
    ASSERT_NE(texture, 0u);
    // The transparent texel adds nothing to the colour, only to the coverage.
    const std::vector<unsigned char> expected = {85, 85, 85, 191};
    EXPECT_EQ(levelPixels(1), expected);
    glDeleteTextures(1, &texture);
}

// A chain is built only where the minifying filter reads it: levels no filter samples
// would only cost start-up time.
TEST(PngBind, SetsTheWrapModeAndFiltersItIsGivenAndBuildsOnlyTheLevelsTheyRead) {
    ensureGlWindow();
    const std::string file = artifactPath("png_loader_solid.png");
    ASSERT_TRUE(writeSolidPng(file, 8, 4, 10, 20, 30, 40));
    struct Case {
        int mipmapMode;
        int wrap;
        int minFilter;
        int magFilter;
        bool chain;  // levels below the picture exist
    };
    // A chain needs both the build mode and a minifying filter that reads mipmaps. The first two
    // rows lack the filter, the last lacks the mode.
    const Case cases[] = {
        {PNG_BUILDMIPMAPS, GL_CLAMP, GL_LINEAR, GL_LINEAR, false},
        {PNG_BUILDMIPMAPS, GL_CLAMP, GL_NEAREST, GL_NEAREST, false},
        {PNG_BUILDMIPMAPS, GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST, true},
        {PNG_BUILDMIPMAPS, GL_REPEAT, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST, true},
        {PNG_BUILDMIPMAPS, GL_CLAMP, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, true},
        {PNG_BUILDMIPMAPS, GL_CLAMP, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR, true},
        {PNG_NOMIPMAP, GL_CLAMP_TO_EDGE, GL_NEAREST, GL_LINEAR, false},
        {PNG_NOMIPMAP, GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minFilter);
        const unsigned int texture =
            pngBind(file.c_str(), c.mipmapMode, PNG_ALPHA, nullptr, c.wrap, c.minFilter, c.magFilter);
        ASSERT_NE(texture, 0u);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(value, c.wrap);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(value, c.wrap);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, c.minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        EXPECT_EQ(value, c.magFilter);
        EXPECT_EQ(levelSize(0).width, 8);
        // Level 1 of the 8x4 picture is 4 wide; 0 means that the level does not exist.
        EXPECT_EQ(levelSize(1).width, c.chain ? 4 : 0);
        glDeleteTextures(1, &texture);
    }
}

TEST(PngBind, AlphaComesFromTheFileUnlessSolidIsAsked) {
    ensureGlWindow();
    const std::string file = artifactPath("png_loader_translucent.png");
    ASSERT_TRUE(writeSolidPng(file, 2, 2, 10, 20, 30, 40));
    const std::vector<unsigned char> withAlpha = {10, 20, 30, 40};
    const std::vector<unsigned char> solid = {10, 20, 30, 255};
    for (int mode : {PNG_ALPHA, PNG_SOLID}) {
        SCOPED_TRACE(mode);
        const unsigned int texture = pngBind(file.c_str(), PNG_NOMIPMAP, mode, nullptr, GL_CLAMP, GL_NEAREST, GL_NEAREST);
        ASSERT_NE(texture, 0u);
        const std::vector<unsigned char> pixels = levelPixels(0);
        // Stops the test before the indexing below if the level came back empty.
        ASSERT_GE(pixels.size(), 4u);
        const std::vector<unsigned char> first = {pixels[0], pixels[1], pixels[2], pixels[3]};
        EXPECT_EQ(first, mode == PNG_SOLID ? solid : withAlpha);
        glDeleteTextures(1, &texture);
    }
    // A grey picture without alpha is opaque grey.
    PngInfo info;
    const unsigned int grey = pngBind(picturePath("basn0g08").c_str(), PNG_NOMIPMAP, PNG_ALPHA, &info, GL_CLAMP,
                                      GL_NEAREST, GL_NEAREST);
    ASSERT_NE(grey, 0u);
    // PNG_ALPHA was asked for, yet alpha is reported false because the file has none.
    EXPECT_FALSE(info.alpha);
    const std::vector<unsigned char> pixels = levelPixels(0);
    EXPECT_EQ(pixels[0], pixels[1]);
    EXPECT_EQ(pixels[0], pixels[2]);
    EXPECT_EQ(pixels[3], 255);
    glDeleteTextures(1, &grey);
}

TEST(PngBind, APictureTooWideForTheGlIsHalvedUntilItFits) {
    ensureGlWindow();
    GLint glMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glMax);
    ASSERT_GT(glMax, 0);
    // A GL that takes fewer texels a side than the loader accepts pictures: the real
    // one where it is so, a pretended one elsewhere.
    const GLint maxSize = glMax < pngMaxSide ? glMax : 64;
    capTextureSideForTesting(maxSize);
    const std::string file = artifactPath("png_loader_too_wide.png");
    ASSERT_TRUE(writeSolidPng(file, maxSize + 1, 2, 200, 100, 50));
    PngInfo info;
    const unsigned int texture = pngBind(file.c_str(), PNG_NOMIPMAP, PNG_ALPHA, &info, GL_CLAMP, GL_LINEAR, GL_LINEAR);
    // Put back before the ASSERT, so a failed bind does not leave later tests with the small
    // limit.
    capTextureSideForTesting(0);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(info.width, static_cast<uint32_t>(maxSize + 1)) << "the file's own size";
    // One halving is enough: 65x2 becomes 32x1, the odd column being rounded away.
    EXPECT_EQ(levelSize(0).width, maxSize / 2);
    EXPECT_EQ(levelSize(0).height, 1);
    const std::vector<unsigned char> expected = {200, 100, 50, 255};
    const std::vector<unsigned char> pixels = levelPixels(0);
    EXPECT_EQ(std::vector<unsigned char>(pixels.begin(), pixels.begin() + 4), expected);
    glDeleteTextures(1, &texture);
}

TEST(PngBind, AFileItCannotLoadGivesZeroAndOneLine) {
    ensureGlWindow();
    GLint before = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &before);
    ASSERT_TRUE(fs::exists(picturePath("xcsn0g01"))) << "the damaged picture must be there to be refused";
    for (const std::string& file : {std::string("images/no_such_picture.png"), picturePath("xcsn0g01")}) {
        SCOPED_TRACE(file);
        PngInfo info;
        // The 99 here and the 1 below are values a failed load must replace, so zeros afterwards
        // prove that both were written.
        info.width = 99;
        unsigned int texture = 1;
        const std::string printed = stderrOf([&] {
            texture = pngBind(file.c_str(), PNG_BUILDMIPMAPS, PNG_ALPHA, &info, GL_CLAMP, GL_LINEAR, GL_LINEAR);
        });
        EXPECT_EQ(texture, 0u);
        EXPECT_EQ(info.width, 0u);
        expectOneFailureLine(printed, file);
        GLint after = -1;
        // Compared with the binding read before the loop, which shows that a refused file disturbs
        // no texture already in use.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
        EXPECT_EQ(after, before) << "a failed load binds nothing";
    }
}

}  // namespace
