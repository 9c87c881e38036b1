/*
 * Encodes and reads drive recordings. Each starts with a header of fixed layout: magic, format
 * version, tick length, seed, NUL-padded program version, map hash, the map itself, and a hash of
 * everything before it. Blocks follow, each a count byte, that many key bytes and a state hash; in
 * the newer format an end block follows them, marked by a zero count. encodeRecording returns an
 * empty vector when the recording's checks, ticks and end do not fit together. readRecording
 * checks the bytes in the order their offsets allow and fills a Recording whose checks hold the
 * running tick count at each block's end.
 */
#include "replay/recording_format.h"

#include <algorithm>
#include <cstring>

#include "common/fnv_hash.h"

namespace {

// The first 8 bytes of every recording; readRecording checks them before anything else.
constexpr char magic[8] = {'D', 'R', 'I', 'V', 'E', 'R', 'E', 'C'};
using namespace recordingLayout;

std::uint64_t fnv1a(const std::uint8_t* bytes, std::size_t size) {
    FnvHash hash;
    hash.addBytes(bytes, size);
    return hash.value;
}

// Writes the low `size` bytes of `value`, lowest first, and drops the higher ones: 0x1234 with
// size 2 gives 0x34 0x12.
void putLittle(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Shifts bytes in from the last one down to the first, so 0x34 0x12 with size 2 reads as 0x1234.
std::uint64_t little(const std::uint8_t* bytes, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The tiles row by row, then the start's row, column and direction as one byte each; the map hash
// and trackMapHash both cover exactly these bytes.
std::vector<std::uint8_t> mapBytes(const TrackMap& map) {
    std::vector<std::uint8_t> bytes;
    for (const auto& row : map.tiles) {
        for (const char tile : row) {
            bytes.push_back(static_cast<std::uint8_t>(tile));
        }
    }
    bytes.push_back(static_cast<std::uint8_t>(map.start.row));
    bytes.push_back(static_cast<std::uint8_t>(map.start.column));
    bytes.push_back(static_cast<std::uint8_t>(map.start.direction));
    return bytes;
}

// Tiles are printable characters; the ones the track does not know are empty.
bool isTile(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7F;
}

// Returns false every time, so that a reader can end with `return fail(...)`.
bool fail(RecordingError& error, std::size_t offset, std::string what) {
    error = RecordingError{offset, std::move(what)};
    return false;
}

// The map at `bytes`, or the first byte this program cannot build a track from.
bool readMap(const std::uint8_t* bytes, TrackMap& map, RecordingError& error) {
    // Offsets in these errors add mapOffset, so that they count from the file's first byte.
    for (int row = 0; row < trackMapSize; ++row) {
        for (int column = 0; column < trackMapSize; ++column) {
            const std::size_t at = static_cast<std::size_t>(row * trackMapSize + column);
            if (!isTile(bytes[at])) {
                return fail(error, mapOffset + at,
                            "another track: the map's tile (row " + std::to_string(row) +
                                ", column " + std::to_string(column) + ") is byte " +
                                std::to_string(bytes[at]) + ", not a tile");
            }
            map.tiles[row][column] = static_cast<char>(bytes[at]);
        }
    }
    const std::size_t startAt = trackMapSize * trackMapSize;
    // i 0 is the row and i 1 the column; each must be below trackMapSize.
    for (int i = 0; i < 2; ++i) {
        if (bytes[startAt + i] >= trackMapSize) {
            return fail(error, mapOffset + startAt + i,
                        "another track: the start's " + std::string(i == 0 ? "row" : "column") +
                            " is " + std::to_string(bytes[startAt + i]) + ", off the map");
        }
    }
    if (bytes[startAt + 2] > static_cast<std::uint8_t>(StartDirection::west)) {
        return fail(error, mapOffset + startAt + 2,
                    "another track: the start's direction is " +
                        std::to_string(bytes[startAt + 2]) + ", not 0 to 3");
    }
    // The start is set only after all three of its bytes pass their checks.
    map.start.row = bytes[startAt];
    map.start.column = bytes[startAt + 1];
    map.start.direction = static_cast<StartDirection>(bytes[startAt + 2]);
    return true;
}

// The end block at byte `at`, `left` bytes before the file ends: it closes the blocks read so
// far and is the last thing in the file.
bool readEnd(const std::uint8_t* bytes, std::size_t left, std::size_t at, Recording& recording,
             RecordingError& error) {
    // A short end block is reported at the file's end, at + left.
    if (left < endSize) {
        return fail(error, at + left,
                    "cut short in the end block at byte " + std::to_string(at) + " (" +
                        std::to_string(endSize) + " bytes)");
    }
    // The end block is the zero byte, then the tick count at +1 (4 bytes) and the state hash at +5
    // (8 bytes), as appendRecordingEnd writes them.
    const std::uint64_t ticks = little(bytes + 1, 4);
    if (ticks != recording.keys.size()) {
        return fail(error, at + 1,
                    "the end block says " + std::to_string(ticks) + " ticks, the blocks hold " +
                        std::to_string(recording.keys.size()));
    }
    const std::uint64_t stateHash = little(bytes + 5, 8);
    // With no blocks there is no block hash to match, so the end's hash is taken as the start's
    // state.
    if (!recording.checks.empty() && stateHash != recording.checks.back().stateHash) {
        return fail(error, at + 5, "the end block's state hash is not the last block's");
    }
    // Any byte after the end block fails, so the end block is the last thing in the file.
    if (left > endSize) {
        return fail(error, at + endSize,
                    std::to_string(left - endSize) + " bytes after the end block");
    }
    recording.end = RecordingEnd{static_cast<long>(ticks), stateHash};
    return true;
}

}  // namespace

std::uint64_t trackMapHash(const TrackMap& map) {
    const std::vector<std::uint8_t> bytes = mapBytes(map);
    return fnv1a(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> encodeRecordingHeader(const RecordingHeader& header) {
    // The magic, then the format version, tick length and seed, each little-endian, at the offsets
    // readRecording reads them from.
    std::vector<std::uint8_t> out(magic, magic + sizeof magic);
    putLittle(out, static_cast<std::uint64_t>(header.formatVersion), 2);
    putLittle(out, recordingTickMilliseconds, 2);
    putLittle(out, header.seed, 4);
    // The program version is padded with NUL up to programVersionSize, and a longer one is cut at
    // that size.
    for (std::size_t i = 0; i < programVersionSize; ++i) {
        out.push_back(i < header.programVersion.size()
                          ? static_cast<std::uint8_t>(header.programVersion[i])
                          : 0);
    }
    const std::vector<std::uint8_t> map = mapBytes(header.map);
    putLittle(out, fnv1a(map.data(), map.size()), 8);
    out.insert(out.end(), map.begin(), map.end());
    // The header's last field hashes every byte before it, the magic included.
    putLittle(out, fnv1a(out.data(), out.size()), 8);
    return out;
}

void appendRecordingBlock(std::vector<std::uint8_t>& out, const std::uint8_t* keys,
                          std::size_t count, std::uint64_t stateHash) {
    // The count fits the byte when encodeRecording calls this, since it has already checked the
    // count is at most recordingBlockTicks.
    out.push_back(static_cast<std::uint8_t>(count));
    out.insert(out.end(), keys, keys + count);
    putLittle(out, stateHash, blockHashSize);
}

void appendRecordingEnd(std::vector<std::uint8_t>& out, const RecordingEnd& end) {
    // A zero count marks the end block, since a key block holds at least one tick.
    out.push_back(0);
    putLittle(out, static_cast<std::uint64_t>(end.ticks), 4);
    putLittle(out, end.stateHash, 8);
}

std::vector<std::uint8_t> encodeRecording(const Recording& recording) {
    const RecordingHeader& header = recording.header;
    const long ticks = static_cast<long>(recording.keys.size());
    const bool versionKnown = header.formatVersion == recordingFirstFormatVersion ||
                              header.formatVersion == recordingFormatVersion;
    // The checks must end at the last tick; when there are no checks, there must be no ticks.
    if (!versionKnown ||
        (recording.checks.empty() ? ticks != 0 : recording.checks.back().tick != ticks)) {
        return {};
    }
    // An end block is refused in format 1, and it must repeat the tick count and, when there are
    // ticks, the last block's hash.
    if (recording.end &&
        (header.formatVersion == recordingFirstFormatVersion || recording.end->ticks != ticks ||
         (ticks > 0 && recording.end->stateHash != recording.checks.back().stateHash))) {
        return {};
    }
    std::vector<std::uint8_t> out = encodeRecordingHeader(header);
    long from = 0;
    for (const RecordingCheck& check : recording.checks) {
        // Each block spans 1 to recordingBlockTicks ticks after the previous check: 70 ticks with
        // checks at 64 and 70 give blocks of 64 and 6, while checks at 64 and 64 would make an
        // empty block and an empty result.
        if (check.tick - from < 1 || check.tick - from > recordingBlockTicks ||
            check.tick > ticks) {
            return {};
        }
        appendRecordingBlock(out, recording.keys.data() + from,
                             static_cast<std::size_t>(check.tick - from), check.stateHash);
        from = check.tick;
    }
    if (recording.end) {
        appendRecordingEnd(out, *recording.end);
    }
    return out;
}

// Format 1 has no end block, so a format-1 recording is never counted as cut short; in the newer
// format a recording without its end block is.
bool recordingCutShort(const Recording& recording) {
    return recording.header.formatVersion != recordingFirstFormatVersion && !recording.end;
}

// Each block takes its count byte, its keys and its hash; two blocks holding 70 ticks end at
// recordingHeaderSize + 70 + 2 * (1 + blockHashSize), where the end block would start.
std::size_t recordingBlocksEnd(const Recording& recording) {
    return recordingHeaderSize + recording.keys.size() +
           recording.checks.size() * (1 + blockHashSize);
}

bool readRecording(const std::uint8_t* bytes, std::size_t size, Recording& recording,
                   RecordingError& error) {
    // The output is reset first, so keys and checks from an earlier read do not carry over.
    recording = Recording{};
    // The magic is checked before the size limit, so a long file that is not a recording is named
    // as not one; the short-circuit keeps memcmp off files of under 8 bytes.
    if (size < sizeof magic || std::memcmp(bytes, magic, sizeof magic) != 0) {
        return fail(error, 0, "not a drive recording (it does not start with DRIVEREC)");
    }
    if (size > recordingMaxBytes) {
        return fail(error, recordingMaxBytes, "too long for a recording (over 64 MiB)");
    }
    // The version is read as soon as its two bytes are there, so an unknown version is named
    // before the header's length is checked.
    if (size < versionOffset + 2) {
        return fail(error, size, "cut short in the header");
    }
    const std::uint64_t version = little(bytes + versionOffset, 2);
    if (version != recordingFirstFormatVersion && version != recordingFormatVersion) {
        return fail(error, versionOffset,
                    "format version " + std::to_string(version) + ", this program reads versions " +
                        std::to_string(recordingFirstFormatVersion) + " and " +
                        std::to_string(recordingFormatVersion));
    }
    if (size < recordingHeaderSize) {
        return fail(error, size,
                    "cut short in the header (a header is " + std::to_string(recordingHeaderSize) +
                        " bytes)");
    }
    // The header hash covers every byte before its own offset; no field is taken into the
    // Recording until it, the tick length, the map's own hash and the map have passed.
    if (little(bytes + headerHashOffset, 8) != fnv1a(bytes, headerHashOffset)) {
        return fail(error, headerHashOffset,
                    "damaged header: its bytes do not match the hash stored here");
    }
    const std::uint64_t tick = little(bytes + tickOffset, 2);
    if (tick != recordingTickMilliseconds) {
        return fail(error, tickOffset,
                    "a tick of " + std::to_string(tick) + " ms, this program's is " +
                        std::to_string(recordingTickMilliseconds) + " ms");
    }
    if (little(bytes + mapHashOffset, 8) != fnv1a(bytes + mapOffset, mapSize)) {
        return fail(error, mapHashOffset, "damaged track map: it does not match its hash");
    }
    if (!readMap(bytes + mapOffset, recording.header.map, error)) {
        return false;
    }
    recording.header.formatVersion = static_cast<int>(version);
    recording.mapHash = little(bytes + mapHashOffset, 8);
    recording.header.seed = static_cast<std::uint32_t>(little(bytes + seedOffset, 4));
    const char* versionText = reinterpret_cast<const char*>(bytes + programVersionOffset);
    recording.header.programVersion.assign(
        versionText, std::find(versionText, versionText + programVersionSize, '\0'));
    // The padding is NUL to the end, so the header reads back to the same bytes.
    for (std::size_t i = recording.header.programVersion.size(); i < programVersionSize; ++i) {
        if (versionText[i] != '\0') {
            return fail(error, programVersionOffset + i,
                        "the program version's padding holds a byte that is not NUL");
        }
    }

    // Blocks are read until the bytes run out; a format-1 file simply ends after its last block.
    std::size_t at = recordingHeaderSize;
    while (at < size) {
        const std::size_t count = bytes[at];
        // In the newer format a zero count starts the end block, which must hold the rest of the
        // file; in format 1 a zero count fails below as a block of 0 ticks.
        if (count == 0 && version == recordingFormatVersion) {
            return readEnd(bytes + at, size - at, at, recording, error);
        }
        if (count < 1 || count > recordingBlockTicks) {
            return fail(error, at,
                        "a block of " + std::to_string(count) + " ticks (1 to " +
                            std::to_string(recordingBlockTicks) + ")");
        }
        // at < size here, so the subtraction cannot wrap; a block that runs past the end is
        // reported at the file's end.
        if (size - at < 1 + count + blockHashSize) {
            return fail(error, size,
                        "cut short: the block at byte " + std::to_string(at) + " holds " +
                            std::to_string(count) + " ticks and their hash");
        }
        recording.keys.insert(recording.keys.end(), bytes + at + 1, bytes + at + 1 + count);
        // The check's tick is the running total of keys, 64 and then 70 for blocks of 64 and 6
        // ticks.
        recording.checks.push_back(RecordingCheck{static_cast<long>(recording.keys.size()),
                                                  little(bytes + at + 1 + count, 8)});
        at += 1 + count + blockHashSize;
    }
    return true;
}
