// ReplayFile: zlib's compress2 and inflate, and its CRC-32, around ByteWriter's fields.
#include "game/replay_file.h"

#include <zlib.h>

#include "game/byte_reader.h"
#include "game/byte_writer.h"

namespace {

const char magic[4] = {'P', 'L', 'R', 'P'};
constexpr size_t crcBytes = 4;
constexpr size_t maxText = 64;

uint32_t crcOf(const std::string& bytes, size_t length) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length)));
}

bool inflateAll(const std::string& packed, std::string& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - stream.avail_out);
        if (out.size() > ReplayFile::maxInflated) status = Z_MEM_ERROR;
        // No progress with input left over: the data stops short of the stream's end.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;
    }
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}

}  // namespace

std::string ReplayFile::write(const Replay& replay) {
    ByteWriter body;
    body.varint(replay.seed);
    body.text(replay.daily);
    body.varint(static_cast<uint32_t>(replay.targetA));
    body.varint(static_cast<uint32_t>(replay.targetB));
    body.text(replay.stepMs);
    body.text(replay.moves);
    body.word64(replay.digest);
    body.float64(replay.playSeconds);
    body.float64(replay.finishedAt);
    uLongf packedSize = compressBound(static_cast<uLong>(body.bytes.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(body.bytes.data()),
              static_cast<uLong>(body.bytes.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    ByteWriter file;
    file.bytes.assign(magic, sizeof magic);
    file.varint(format);
    file.word64(replay.rules);
    file.text(replay.gameVersion);
    file.bytes += packed;
    const uint32_t crc = crcOf(file.bytes, file.bytes.size());
    for (int i = 0; i < 4; ++i) file.byte(static_cast<uint8_t>(crc >> (8 * i)));
    return file.bytes;
}

bool ReplayFile::read(const std::string& bytes, Replay& replay, std::string& why) {
    if (bytes.size() < sizeof magic + crcBytes || bytes.compare(0, sizeof magic, magic, sizeof magic) != 0) {
        why = "not a replay";
        return false;
    }
    const size_t covered = bytes.size() - crcBytes;
    uint32_t crc = 0;
    for (size_t i = 0; i < crcBytes; ++i) crc |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[covered + i])) << (8 * i);
    ByteReader head(bytes);
    for (size_t i = 0; i < sizeof magic; ++i) head.byte();
    const uint64_t fileFormat = head.varint();
    if (!head.failed && fileFormat != format) {
        why = "a replay format this game does not know (" + std::to_string(fileFormat) + ")";
        return false;
    }
    if (crc != crcOf(bytes, covered)) {
        why = "damaged (its checksum differs)";
        return false;
    }
    replay = Replay();
    replay.rules = head.word64();
    replay.gameVersion = head.text(maxText);
    if (head.failed || head.offset() > covered) {
        why = "damaged (its header is cut short)";
        return false;
    }
    std::string body;
    if (!inflateAll(bytes.substr(head.offset(), covered - head.offset()), body)) {
        why = "damaged (it does not inflate)";
        return false;
    }
    ByteReader in(body);
    const uint64_t seed = in.varint();
    replay.daily = in.text(maxText);
    const uint64_t targetA = in.varint();
    const uint64_t targetB = in.varint();
    replay.stepMs = in.text(maxInflated);
    replay.moves = in.text(maxInflated);
    replay.digest = in.word64();
    replay.playSeconds = in.float64();
    replay.finishedAt = in.float64();
    if (in.failed || !in.atEnd() || seed > 0xffffffffu || targetA > 0xffff || targetB > 0xffff) {
        why = "damaged (its contents do not add up)";
        return false;
    }
    replay.seed = static_cast<unsigned>(seed);
    replay.targetA = static_cast<int32_t>(targetA);
    replay.targetB = static_cast<int32_t>(targetB);
    return true;
}
