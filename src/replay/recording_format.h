// A recorded drive, as a file: a header, then the keys of every tick in blocks of up to 64,
// each block followed by the hash of the drive's exact state after its last tick. All
// numbers little-endian.
//
//   offset  size  field
//        0     8  magic "DRIVEREC"
//        8     2  format version (1)
//       10     2  tick length in milliseconds (15)
//       12     4  random generator's state at the start
//       16    16  program version, ASCII, padded with NUL bytes
//       32     8  hash of the track map (64-bit FNV-1a of the 259 map bytes)
//       40   259  track map: 256 tiles (row 0 first), start row, start column, direction
//      299     8  hash of bytes 0 to 298 (64-bit FNV-1a)
//      307        blocks: a count n (1 to 64), n key bytes, the 8-byte state hash
//
// A block holds 64 ticks, fewer when the drive ends or when ticks ran so slowly that a
// second passed before the 64th (the recorder writes at least once a second). A key byte
// holds the keys of the tick (TickKey).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "track/track_map.h"

constexpr int recordingFormatVersion = 1;
constexpr int recordingTickMilliseconds = 15;
constexpr int recordingHeaderSize = 307;
constexpr int recordingBlockTicks = 64;
constexpr std::size_t recordingMaxBytes = 64u * 1024u * 1024u;  // over two days of driving

struct RecordingHeader {
    std::uint32_t seed = 0;
    std::string programVersion;  // at most 16 characters are kept
    TrackMap map;
};

// The state hash the recording holds after tick `tick` (counted from 1).
struct RecordingCheck {
    long tick;
    std::uint64_t stateHash;
};

struct Recording {
    RecordingHeader header;
    std::uint64_t mapHash = 0;
    std::vector<std::uint8_t> keys;  // one byte a tick
    std::vector<RecordingCheck> checks;
};

// What is wrong with a recording and at which byte.
struct RecordingError {
    std::size_t offset;
    std::string what;
};

// The header's bytes.
std::vector<std::uint8_t> encodeRecordingHeader(const RecordingHeader& header);

// The 64-bit FNV-1a hash of a map's 259 bytes, as the header holds it.
std::uint64_t trackMapHash(const TrackMap& map);

// Reads a whole recording. Returns false and says what and where when it is not a recording
// this program can play: not one at all, cut short, another format version or tick, a
// damaged header or a track map this program cannot build.
bool readRecording(const std::uint8_t* bytes, std::size_t size, Recording& recording,
                   RecordingError& error);
