// A recorded drive, as a file: a header, then the keys of every tick in blocks of up to 64,
// each block followed by the hash of the drive's exact state after its last tick. All
// numbers little-endian.
//
//   offset  size  field
//        0     8  magic "DRIVEREC"
//        8     2  format version (2; version 1 has no end block)
//       10     2  tick length in milliseconds (15)
//       12     4  random generator's state at the start
//       16    16  program version, ASCII, padded with NUL bytes
//       32     8  hash of the track map (64-bit FNV-1a of the 259 map bytes)
//       40   259  track map: 256 tiles (row 0 first), start row, start column, direction
//      299     8  hash of bytes 0 to 298 (64-bit FNV-1a)
//      307        blocks: a count n (1 to 64), n key bytes, the 8-byte state hash
//                 then the end block: a 0 byte, the number of ticks (4 bytes), the state hash
//                 after the last tick (8 bytes, the start's for a drive of no ticks); nothing
//                 may follow it
//
// A block holds 64 ticks, fewer when the drive ends or when ticks ran so slowly that a
// second passed before the 64th (the recorder writes at least once a second). A key byte
// holds the keys of the tick (TickKey). A file whose blocks stop without the end block was
// cut short (the program stopped while recording, a partial copy): it plays to where it
// stops, but it is not the whole drive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "track/track_map.h"

constexpr int recordingFormatVersion = 2;
constexpr int recordingFirstFormatVersion = 1;
constexpr int recordingTickMilliseconds = 15;
constexpr int recordingHeaderSize = 307;
constexpr int recordingBlockTicks = 64;
constexpr std::size_t recordingMaxBytes = 64u * 1024u * 1024u;  // over two days of driving

// Where the fields above lie, for whoever must name a byte of a recording.
namespace recordingLayout {
constexpr std::size_t versionOffset = 8;
constexpr std::size_t tickOffset = 10;
constexpr std::size_t seedOffset = 12;
constexpr std::size_t programVersionOffset = 16;
constexpr std::size_t programVersionSize = 16;
constexpr std::size_t mapHashOffset = 32;
constexpr std::size_t mapOffset = 40;
constexpr std::size_t mapSize = trackMapSize * trackMapSize + 3;
constexpr std::size_t headerHashOffset = mapOffset + mapSize;
constexpr std::size_t blocksOffset = recordingHeaderSize;
constexpr std::size_t blockHashSize = 8;
constexpr std::size_t endSize = 1 + 4 + 8;  // the 0 byte, the ticks, the state hash
static_assert(headerHashOffset + 8 == blocksOffset, "the header's layout");

// The bytes of a block of `ticks` ticks: its count, its keys and its state hash.
constexpr std::size_t blockSize(std::size_t ticks) {
    return 1 + ticks + blockHashSize;
}
}  // namespace recordingLayout

struct RecordingHeader {
    int formatVersion = recordingFormatVersion;  // 1 or 2
    std::uint32_t seed = 0;
    std::string programVersion;  // at most 16 characters are kept
    TrackMap map;
};

// The state hash the recording holds after tick `tick` (counted from 1).
struct RecordingCheck {
    long tick;
    std::uint64_t stateHash;
};

// The end block: how many ticks the drive had and the state after the last.
struct RecordingEnd {
    long ticks = 0;
    std::uint64_t stateHash = 0;
};

struct Recording {
    RecordingHeader header;
    std::uint64_t mapHash = 0;
    std::vector<std::uint8_t> keys;      // one byte a tick
    std::vector<RecordingCheck> checks;  // one a block, after its last tick
    std::optional<RecordingEnd> end;     // absent: format 1, or a file cut short
};

// What is wrong with a recording and at which byte.
struct RecordingError {
    std::size_t offset;
    std::string what;
};

// The header's bytes.
std::vector<std::uint8_t> encodeRecordingHeader(const RecordingHeader& header);

// Appends a block of `count` ticks (1 to 64) ending in `stateHash`, or the end block.
void appendRecordingBlock(std::vector<std::uint8_t>& out, const std::uint8_t* keys,
                          std::size_t count, std::uint64_t stateHash);
void appendRecordingEnd(std::vector<std::uint8_t>& out, const RecordingEnd& end);

// A whole recording's bytes: the header, a block for each check (holding the keys since the
// one before), and the end block when there is one. What readRecording reads back to the same
// value, and what the recorder writes for the same drive. Empty for a value no file can hold:
// a block outside 1 to 64 ticks, keys after the last check, an end block in format 1 or one
// whose ticks or hash differ from the blocks'.
std::vector<std::uint8_t> encodeRecording(const Recording& recording);

// Whether the file was cut short: it is of the format with an end block but has none.
bool recordingCutShort(const Recording& recording);

// Where the recording's blocks end: where its end block starts, or where a file without one
// was cut short.
std::size_t recordingBlocksEnd(const Recording& recording);

// The 64-bit FNV-1a hash of a map's 259 bytes, as the header holds it.
std::uint64_t trackMapHash(const TrackMap& map);

// Reads a whole recording. Returns false and says what and where when it is not a recording
// this program can play: not one at all, cut short in the header or inside a block, another
// format version or tick, a damaged header or end block, bytes after the end block, or a
// track map this program cannot build. A format 2 file whose blocks stop without the end
// block is read (it plays to there) with `end` left empty: the caller says it is cut short.
bool readRecording(const std::uint8_t* bytes, std::size_t size, Recording& recording,
                   RecordingError& error);
