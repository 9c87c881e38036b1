// Records a drive as it is played, into a file written as it goes: the header at the start,
// then each block of 64 ticks as soon as it is complete, flushed at once, so a program that
// is killed loses at most the last second and leaves a recording that plays to there (and
// says it is cut short: only a drive that ends cleanly gets its end block).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "replay/recording_format.h"

// The recording's bytes, built in memory a block at a time.
class RecordingEncoder {
  public:
    explicit RecordingEncoder(const RecordingHeader& header);

    // Adds the keys of one tick. Returns true when that tick completes a block of 64: the
    // caller then closes it with the state after the tick (and may close one sooner).
    bool addTick(std::uint8_t keys);

    // Ends the current block (when it holds a tick) with the state hash after its last tick.
    void closeBlock(std::uint64_t stateHash);

    // Ends the drive with the state after its last tick (the start's when it had none): the
    // last block and the end block. Nothing may be added after.
    void finish(std::uint64_t stateHash);

    // The completed bytes (header and closed blocks) not yet taken away.
    std::vector<std::uint8_t>& completed() { return done; }

    long ticks() const { return tickCount; }

  private:
    std::vector<std::uint8_t> done;
    std::vector<std::uint8_t> block;
    long tickCount = 0;
};

class RecordingFile {
  public:
    RecordingFile() = default;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;
    ~RecordingFile();

    // Creates the file. On failure `error` says why.
    bool open(const std::string& path, std::string& error);

    // Appends the encoder's completed bytes and flushes them. On failure (a full disk, a
    // removed medium, the file deleted or replaced) `error` says why and the file is closed:
    // nothing more is written.
    bool write(RecordingEncoder& encoder, std::string& error);

    void close();

    bool isOpen() const { return file != nullptr; }

    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t node = 0;
        bool operator==(const Identity& other) const {
            return device == other.device && node == other.node;
        }
    };

  private:
    std::FILE* file = nullptr;
    std::string name;
    Identity opened;
    bool identityKnown = false;
};
