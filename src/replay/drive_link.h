// A recorded drive in a web link's fragment, "#drive=" followed by the value made here:
//
//   1.<data in URL-safe base 64>
//
// "1" is the form's version. The data, cut into pieces of 94 bytes each followed by a 16-bit
// check of the piece (so a changed character is found within its 128 characters):
//
//   varint   how many bytes follow, to the end of the whole hash
//   byte     the track: 0 a built-in track, then a byte n and its n-character name;
//            1 a map of the seven known tiles, two a byte (first * 7 + second, row 0 first,
//            " -|rlRL"), then the start's row, column and direction; 2 the map's 259 bytes
//            as a recording holds them
//   4        the random generator's state at the start
//   byte n   and n characters: the program version (at most 16)
//   varint   ticks
//   bits     the keys, as runs: a run's keys (0: the keys of the run before the last one,
//            10: those of the run before that, 11 and 8 bits: any, as the first run always
//            is), then how many ticks they were held (Elias gamma); to a whole byte
//   varint   blocks shorter than 64 ticks (the last one aside); for each, the whole blocks
//            since the one before it (varint) and its ticks (byte)
//   8 each   the state hash after every 16th block
//   8        the final state hash
//   8        64-bit FNV-1a of the data from its first byte to here
//
// All numbers little-endian; a varint holds 7 bits a byte, the low ones first. A value reads
// one way only: whatever reads is written back to the same characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/recording_format.h"

constexpr int driveLinkVersion = 1;
constexpr int driveLinkHashEvery = 16;               // blocks
constexpr std::size_t maxDriveFragmentSize = 32000;  // "#drive=" and the value
constexpr std::string_view driveFragmentStart = "#drive=";

// A track this program has, by the name its links give it.
struct NamedTrackMap {
    std::string id;
    TrackMap map;
};

// What a link holds: the whole drive, with only the state hashes it keeps.
struct SharedDrive {
    RecordingHeader header;
    std::vector<std::uint8_t> keys;     // one byte a tick
    std::vector<int> blockTicks;        // the ticks of each block, in order
    std::vector<std::uint64_t> hashes;  // after blocks 16, 32, 48 ...
    std::uint64_t finalHash = 0;        // the state after the last tick
};

// What is wrong with a link and where: `character` counts from 1 at the value's first
// character (the one after "#drive=").
struct DriveLinkError {
    std::size_t character = 0;
    std::string what;
};

// The value for "#drive=". A built-in track (one of `builtIn`, by its map) goes by its name.
std::string driveLinkValue(const SharedDrive& drive, const std::vector<NamedTrackMap>& builtIn);

// The data from the track to the final state hash, and the value that carries any such data
// (its length, hash and checks added): for tests that reach past the checks.
std::vector<std::uint8_t> driveLinkBody(const SharedDrive& drive,
                                        const std::vector<NamedTrackMap>& builtIn);
std::string sealedDriveLinkValue(const std::vector<std::uint8_t>& body);

// Reads a value. Returns false with `error` saying what is wrong and where: not a drive
// link's form or version, a character that cannot be there, cut short or too long, a changed
// character (the piece it is in), a track this program does not have or cannot build, or
// numbers that do not add up.
bool readDriveLinkValue(std::string_view value, const std::vector<NamedTrackMap>& builtIn,
                        SharedDrive& drive, DriveLinkError& error);

// Where the value starts in `text`, a whole address or its fragment ("...#drive=VALUE" or
// "#drive=VALUE"), or npos when `text` is not a drive link.
std::size_t driveLinkValueStart(std::string_view text);
