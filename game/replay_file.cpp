// ReplayFile: the header's fields as ByteWriter writes them, then each column
// compressed on its own with zlib (the steps' milliseconds by their frequencies alone,
// where repeats find nothing), then zlib's CRC-32 of it all.
#include "game/replay_file.h"

#include <zlib.h>

#include "game/byte_reader.h"
#include "game/byte_writer.h"

namespace {

// Four characters with no closing zero, so sizeof magic is the 4 bytes that write puts first and
// read compares.
const char magic[4] = {'P', 'L', 'R', 'P'};
constexpr size_t crcBytes = 4;
// The limit read puts on the version and the daily date; the columns have maxInflated instead.
constexpr size_t maxText = 64;

// The length is given apart from the text so that read can leave out the last four bytes, which
// hold the checksum itself.
uint32_t crcOf(const std::string& bytes, size_t length) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length)));
}

// Packs in a single call: the buffer has deflateBound's worst case, so Z_FINISH has room to end
// the stream at once. The 15 is zlib's largest window (32 KB, with zlib's own header) and the 9
// its largest working memory.
std::string deflated(const std::string& raw, int strategy) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, strategy);
    std::string packed(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(&packed[0]);
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    // The bound is nearly always too long; what is kept is the length deflate really wrote.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// The whole of a zlib stream, exactly `length` bytes when inflated, with nothing after it.
bool inflated(const std::string& packed, uint64_t length, std::string& out) {
    // The length is the file's own claim, so it is tested before any memory is taken for it.
    if (length > ReplayFile::maxInflated) return false;
    out.assign(static_cast<size_t>(length), '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    // One byte of room beyond the length: a stream that fills it is longer than it says.
    char spare = 0;
    // An empty column still has a zlib header and checksum to read, and inflate needs somewhere to
    // write, hence the spare byte.
    stream.next_out = length > 0 ? reinterpret_cast<Bytef*>(&out[0]) : reinterpret_cast<Bytef*>(&spare);
    stream.avail_out = length > 0 ? static_cast<uInt>(length) : 1;
    int status = inflate(&stream, Z_FINISH);
    // With the room used up and the end not reached, one more byte tells which it is. A stream of
    // 6 bytes said to be 5 fills out, puts its sixth in spare and ends with total_out 6, which is
    // refused below.
    if (status == Z_BUF_ERROR && stream.avail_out == 0 && length > 0) {
        stream.next_out = reinterpret_cast<Bytef*>(&spare);
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
    }
    // A stream shorter than its claim also ends properly, so the end alone is not enough:
    // total_out must match too.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == length;
    inflateEnd(&stream);
    return whole;
}

// The raw length goes before the packed bytes because inflated needs it to size its output.
void writeColumn(ByteWriter& file, const std::string& raw, int strategy) {
    file.varint(raw.size());
    file.text(deflated(raw, strategy));
}

bool readColumn(ByteReader& in, std::string& raw) {
    const uint64_t length = in.varint();
    const std::string packed = in.text(ReplayFile::maxInflated);
    return !in.failed && inflated(packed, length, raw);
}

}  // namespace

// The order of these calls is the format: read takes the fields in the same order, so a change
// here needs one there and a new format number.
std::string ReplayFile::write(const Replay& replay) {
    ByteWriter file;
    file.bytes.assign(magic, sizeof magic);
    file.varint(format);
    file.word64(replay.rules);
    file.text(replay.gameVersion);
    file.varint(replay.seed);
    file.text(replay.daily);
    file.varint(static_cast<uint32_t>(replay.targetA));
    file.varint(static_cast<uint32_t>(replay.targetB));
    file.varint(static_cast<uint32_t>(replay.speedPercent));
    file.word64(replay.digest);
    file.float64(replay.playSeconds);
    file.float64(replay.finishedAt);
    writeColumn(file, replay.stepMs, Z_HUFFMAN_ONLY);
    writeColumn(file, replay.moves, Z_DEFAULT_STRATEGY);
    writeColumn(file, replay.operands, Z_DEFAULT_STRATEGY);
    const uint32_t crc = crcOf(file.bytes, file.bytes.size());
    // Low byte first, whatever the machine's own order: 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i) file.byte(static_cast<uint8_t>(crc >> (8 * i)));
    return file.bytes;
}

bool ReplayFile::read(const std::string& bytes, Replay& replay, std::string& why) {
    // The size is tested first: with fewer than four bytes the subtraction below would wrap round.
    if (bytes.size() < sizeof magic + crcBytes || bytes.compare(0, sizeof magic, magic, sizeof magic) != 0) {
        why = "not a replay";
        return false;
    }
    const size_t covered = bytes.size() - crcBytes;
    uint32_t crc = 0;
    // Through uint8_t first, since char may be signed and a byte of 0x80 or more would then fill
    // the higher bits with ones.
    for (size_t i = 0; i < crcBytes; ++i) crc |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[covered + i])) << (8 * i);
    const std::string content = bytes.substr(0, covered);
    ByteReader in(content);
    for (size_t i = 0; i < sizeof magic; ++i) in.byte();
    const uint64_t fileFormat = in.varint();
    // Asked before the checksum, so that a file of format 3 is named as unknown rather than as
    // damaged.
    if (!in.failed && (fileFormat < firstFormat || fileFormat > format)) {
        why = "a replay format this game does not know (" + std::to_string(fileFormat) + ")";
        return false;
    }
    if (crc != crcOf(bytes, covered)) {
        why = "damaged (its checksum differs)";
        return false;
    }
    // Clears what the caller's replay held before. A failure from here on leaves it partly filled,
    // so it is of use only when read returns true.
    replay = Replay();
    replay.rules = in.word64();
    replay.gameVersion = in.text(maxText);
    const uint64_t seed = in.varint();
    replay.daily = in.text(maxText);
    const uint64_t targetA = in.varint();
    const uint64_t targetB = in.varint();
    // Format 1 has no such field; reading one would take the first bytes of the digest for it.
    const uint64_t speed = fileFormat >= 2 ? in.varint() : 100;
    replay.digest = in.word64();
    replay.playSeconds = in.float64();
    replay.finishedAt = in.float64();
    if (in.failed) {
        why = "damaged (its header is cut short)";
        return false;
    }
    if (!readColumn(in, replay.stepMs) || !readColumn(in, replay.moves) || !readColumn(in, replay.operands)) {
        why = "damaged (it does not inflate)";
        return false;
    }
    // Bytes left after the last column are refused, and the limits make the narrowing casts below
    // exact. Whether the game offers the speed is for ReplayCheck to ask.
    if (!in.atEnd() || seed > 0xffffffffu || targetA > 0xffff || targetB > 0xffff || speed > 100) {
        why = "damaged (its contents do not add up)";
        return false;
    }
    replay.seed = static_cast<unsigned>(seed);
    replay.targetA = static_cast<int32_t>(targetA);
    replay.targetB = static_cast<int32_t>(targetB);
    replay.speedPercent = static_cast<int>(speed);
    return true;
}
