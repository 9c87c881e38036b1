// Recorded drives: the tick against the frame, the file format's round trip, damaged files,
// the reader under random damage, and the file writer's failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/random_generator.h"
#include "replay/drive_session.h"
#include "replay/recording_format.h"
#include "replay/recording_verifier.h"
#include "replay/recording_writer.h"
#include "scene/drive.h"
#include "scene/drive_tick.h"
#include "scene/frame.h"
#include "scene/world.h"
#include "support/gl_recorder.h"
#include "support/recording_files.h"
#include "support/temp_files.h"
#include "support/world_reset.h"
#include "track/track_map.h"

using namespace recordingLayout;

namespace {

// Random keys held for a while, with every camera now and then.
std::vector<std::uint8_t> randomKeys(long ticks, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> keys;
    std::uint8_t held = 0;
    while (static_cast<long>(keys.size()) < ticks) {
        held = static_cast<std::uint8_t>((random() & 0xFF) | tickKeyUp);
        for (unsigned hold = 5 + random() % 60; hold > 0; --hold) {
            keys.push_back(held);
        }
    }
    keys.resize(static_cast<std::size_t>(ticks));
    return keys;
}

// A recording of `keys` made with the tick, as the program makes one with its frames; a
// block is also closed after tick `earlyClose` (counted from 1), as when ticks run slow.
std::vector<std::uint8_t> makeRecording(const std::vector<std::uint8_t>& keys, std::uint32_t seed,
                                        long earlyClose = 0) {
    RecordingHeader header;
    header.seed = seed;
    header.programVersion = "1.0.0";
    header.map = builtInTrackMap();
    startDrive(header.map, seed);
    RecordingEncoder encoder(header);
    for (const std::uint8_t tickKeys : keys) {
        holdTickKeys(tickKeys);
        tickDrive();
        if (encoder.addTick(tickKeys) || encoder.ticks() == earlyClose) {
            encoder.closeBlock(driveStateHash());
        }
    }
    encoder.finish(driveStateHash());
    holdTickKeys(0);
    return encoder.completed();
}

// The frame and the tick change the state alike, tick after tick, whatever the keys: so a
// drive recorded from frames verifies with ticks.
TEST(DriveTick, ChangesTheStateAsTheFrameDoes) {
    const std::vector<std::uint8_t> keys = randomKeys(3000, 5);
    glRecorder::reset();
    glRecorder::setCountOnly(true);
    std::vector<std::uint64_t> frameHashes;
    resetWorld(777);
    for (const std::uint8_t tickKeys : keys) {
        holdTickKeys(tickKeys);
        drawFrame();
        frameHashes.push_back(driveStateHash());
    }
    resetWorld(777);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        holdTickKeys(keys[i]);
        tickDrive();
        ASSERT_EQ(driveStateHash(), frameHashes[i]) << "tick " << i + 1;
    }
    glRecorder::reset();
    resetWorld();
}

TEST(Recording, RoundTripsAndVerifies) {
    const std::vector<std::uint8_t> keys = randomKeys(64 * 5 + 17, 9);
    const std::vector<std::uint8_t> bytes = makeRecording(keys, 4242);
    // Five full blocks, a short one and the end.
    EXPECT_EQ(bytes.size(), blocksOffset + 5 * blockSize(64) + blockSize(17) + endSize);
    const Recording recording = read(bytes);
    ASSERT_TRUE(recording.end.has_value());
    EXPECT_EQ(recording.end->ticks, 64 * 5 + 17);
    EXPECT_EQ(recording.header.formatVersion, 2);
    EXPECT_EQ(recording.keys, keys);
    EXPECT_EQ(recording.header.seed, 4242u);
    EXPECT_EQ(recording.header.programVersion, "1.0.0");
    EXPECT_EQ(recording.mapHash, trackMapHash(builtInTrackMap()));
    ASSERT_EQ(recording.checks.size(), 6u);
    EXPECT_EQ(recording.checks.back().tick, 64 * 5 + 17);
    EXPECT_EQ(recording.end->stateHash, recording.checks.back().stateHash);

    const VerifyResult same = verifyRecording(recording);
    EXPECT_EQ(same.firstDifferentTick, 0);
    EXPECT_EQ(same.ticks, 64 * 5 + 17);
    EXPECT_EQ(same.checks, 6);

    // Another seed: the exhaust's draws differ from the first tick on.
    Recording reseeded = recording;
    reseeded.header.seed = 4243;
    EXPECT_EQ(verifyRecording(reseeded).firstDifferentTick, 64);
    // An arrow key flipped in tick 200 shows in the block that ends with tick 256.
    Recording steered = recording;
    steered.keys[199] =
        static_cast<std::uint8_t>((steered.keys[199] & ~tickKeyRight) ^ tickKeyLeft);
    EXPECT_EQ(verifyRecording(steered).firstDifferentTick, 256);
}

// A block closed early (slow ticks) is followed by full ones; everything reads and verifies.
TEST(Recording, BlocksClosedEarlyReadAlike) {
    const std::vector<std::uint8_t> keys = randomKeys(200, 12);
    const Recording recording = read(makeRecording(keys, 77, 10));
    EXPECT_EQ(recording.keys, keys);
    std::vector<long> checked;
    for (const RecordingCheck& check : recording.checks) checked.push_back(check.tick);
    EXPECT_EQ(checked, (std::vector<long>{10, 74, 138, 200}));
    EXPECT_EQ(verifyRecording(recording).firstDifferentTick, 0);
}

TEST(Recording, TenMinutesFitIn48Kilobytes) {
    const std::vector<std::uint8_t> bytes = makeRecording(randomKeys(40000, 3), 1);
    EXPECT_LE(bytes.size(), 48u * 1024u);
}

// Damaged recordings, each with the byte and the words of its one-line error. A flipped key
// or hash byte reads well but is a different drive.
TEST(Recording, DamagedFilesSayWhatAndWhere) {
    const std::vector<std::uint8_t> good = makeRecording(randomKeys(200, 4), 99);
    struct Case {
        const char* name;
        void (*damage)(std::vector<std::uint8_t>&);
        std::size_t offset;
        const char* words;
    };
    const Case cases[] = {
        {"empty file", [](auto& b) { b.clear(); }, 0, "not a drive recording"},
        {"another file", [](auto& b) { std::memcpy(b.data(), "\x89PNG\r\n\x1a\n", 8); }, 0,
         "not a drive recording"},
        {"another format version", [](auto& b) { b[versionOffset] = 3; }, versionOffset,
         "format version 3, this program reads versions 1 and 2"},
        {"cut short in the header", [](auto& b) { b.resize(100); }, 100, "cut short in the header"},
        {"flipped seed byte", [](auto& b) { b[seedOffset + 1] ^= 0x10; }, headerHashOffset,
         "damaged header"},
        {"flipped program version", [](auto& b) { b[programVersionOffset + 1] ^= 1; },
         headerHashOffset, "damaged header"},
        {"flipped map byte", [](auto& b) { b[mapOffset + 20] ^= 4; }, headerHashOffset,
         "damaged header"},
        {"flipped header hash", [](auto& b) { b[headerHashOffset + 1] ^= 0x80; }, headerHashOffset,
         "damaged header"},
        {"a 0 count: an end block too soon", [](auto& b) { b[blocksOffset] = 0; }, blocksOffset + 1,
         "the end block says"},
        {"block of 65 ticks", [](auto& b) { b[blocksOffset] = 65; }, blocksOffset,
         "a block of 65 ticks"},
        {"cut short in a block", [](auto& b) { b.resize(blocksOffset + blockSize(64) + 20); }, 0,
         "cut short"},
        {"a block's count without its ticks",
         [](auto& b) { b.resize(blocksOffset + blockSize(64) + 1); }, 0, "cut short"},
        {"cut short in the end block", [](auto& b) { b.pop_back(); }, 0, "cut short"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        Recording recording;
        RecordingError error;
        EXPECT_FALSE(readRecording(bytes.data(), bytes.size(), recording, error)) << c.name;
        if (c.offset != 0 || std::strcmp(c.words, "cut short") != 0) {
            EXPECT_EQ(error.offset, c.offset) << c.name;
        } else {
            EXPECT_EQ(error.offset, bytes.size()) << c.name;  // where the file ends
        }
        EXPECT_NE(error.what.find(c.words), std::string::npos) << c.name << ": " << error.what;
        EXPECT_EQ(error.what.find('\n'), std::string::npos) << c.name;
    }

    // A header rewritten with a track this program cannot build, its hashes made right:
    // refused at the byte that cannot be built.
    struct MapCase {
        const char* name;
        void (*damage)(TrackMap&);
        std::size_t offset;
        const char* words;
    };
    const MapCase mapCases[] = {
        {"a tile that is no tile", [](TrackMap& m) { m.tiles[3][5] = 1; }, 40 + 3 * 16 + 5,
         "the map's tile (row 3, column 5) is byte 1"},
        {"the last tile", [](TrackMap& m) { m.tiles[15][15] = 0x7F; }, 40 + 255,
         "the map's tile (row 15, column 15) is byte 127"},
        {"the start's row", [](TrackMap& m) { m.start.row = 16; }, 40 + 256,
         "the start's row is 16"},
        {"the start's column", [](TrackMap& m) { m.start.column = 200; }, 40 + 257,
         "the start's column is 200"},
        {"the start's direction", [](TrackMap& m) { m.start.direction = StartDirection(4); },
         40 + 258, "the start's direction is 4"},
    };
    for (const MapCase& c : mapCases) {
        RecordingHeader header;
        header.map = builtInTrackMap();
        c.damage(header.map);
        const std::vector<std::uint8_t> bytes = encodeRecordingHeader(header);
        Recording recording;
        RecordingError error;
        EXPECT_FALSE(readRecording(bytes.data(), bytes.size(), recording, error)) << c.name;
        EXPECT_EQ(error.offset, c.offset) << c.name;
        EXPECT_NE(error.what.find(std::string("another track: ") + c.words), std::string::npos)
            << c.name << ": " << error.what;
    }

    // A flipped key and a flipped stored hash read well, and verify as another drive.
    std::vector<std::uint8_t> keyFlipped = good;
    keyFlipped[blocksOffset + 1 + 10] ^= tickKeyRight;
    EXPECT_EQ(verifyRecording(read(keyFlipped)).firstDifferentTick, 64);
    std::vector<std::uint8_t> hashFlipped = good;
    hashFlipped[blocksOffset + blockSize(64) + 1 + 64 + 2] ^= 1;  // the second block's hash
    EXPECT_EQ(verifyRecording(read(hashFlipped)).firstDifferentTick, 128);
}

// A flipped bit in each field of the header and of the end block: refused at the field (the
// header's hash covers the fields after the version).
TEST(Recording, AFlippedBitInTheHeaderOrTheEndIsRefused) {
    const std::vector<std::uint8_t> good = makeRecording(randomKeys(150, 14), 2024);
    const std::size_t end = good.size() - endSize;
    struct Case {
        const char* field;
        std::size_t byte;
        int bit;
        std::size_t offset;  // where the error is said to be
        const char* words;
    };
    const Case cases[] = {
        {"magic", 3, 0, 0, "not a drive recording"},
        {"format version", 8, 0, 8, "format version 3"},
        {"format version, high byte", 9, 7, 8, "format version 32770"},
        {"format version made 0", 8, 1, 8, "format version 0"},
        {"tick length", tickOffset, 2, headerHashOffset, "damaged header"},
        {"seed", seedOffset + 3, 7, headerHashOffset, "damaged header"},
        {"program version", programVersionOffset + 4, 0, headerHashOffset, "damaged header"},
        {"track map hash", mapHashOffset + 7, 1, headerHashOffset, "damaged header"},
        {"track map", mapOffset + 100, 3, headerHashOffset, "damaged header"},
        {"start direction", headerHashOffset - 1, 0, headerHashOffset, "damaged header"},
        {"header hash", headerHashOffset + 7, 6, headerHashOffset, "damaged header"},
        {"end block's 0 byte", end, 6, end + endSize, "cut short: the block at byte"},
        {"end block's ticks", end + 1, 0, end + 1,
         "the end block says 151 ticks, the blocks hold 150"},
        {"end block's ticks, high byte", end + 4, 7, end + 1, "the end block says"},
        {"end block's state hash", end + 5, 0, end + 5, "state hash is not the last block's"},
        {"end block's state hash, high byte", end + 12, 7, end + 5, "state hash"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        bytes[c.byte] ^= static_cast<std::uint8_t>(1u << c.bit);
        Recording recording;
        RecordingError error;
        EXPECT_FALSE(readRecording(bytes.data(), bytes.size(), recording, error)) << c.field;
        EXPECT_EQ(error.offset, c.offset) << c.field << ": " << error.what;
        EXPECT_NE(error.what.find(c.words), std::string::npos) << c.field << ": " << error.what;
    }
    // Nothing may follow the end block; in format 1, a 0 count is no end block but a fault.
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    Recording recording;
    RecordingError error;
    EXPECT_FALSE(readRecording(longer.data(), longer.size(), recording, error));
    EXPECT_EQ(error.offset, good.size());
    EXPECT_NE(error.what.find("after the end block"), std::string::npos) << error.what;
}

// A recording cut anywhere: cut where a block ends, it reads as the drive to there with no
// end block (it plays and verifies to there); cut anywhere else, it is refused at the byte
// where it ends (a cut in the magic is no recording at all).
TEST(Recording, CutAnywhereIsFlaggedOrRefused) {
    const std::vector<std::uint8_t> keys = randomKeys(64 * 3 + 5, 21);
    const std::vector<std::uint8_t> whole = makeRecording(keys, 808, 30);
    std::vector<std::size_t> boundaries;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Recording recording;
        RecordingError error;
        if (!readRecording(whole.data(), cut, recording, error)) {
            EXPECT_EQ(error.offset, cut < 8 ? 0 : cut) << "cut at " << cut << ": " << error.what;
            continue;
        }
        boundaries.push_back(cut);
        EXPECT_FALSE(recording.end.has_value()) << cut;
        EXPECT_EQ(recordingBlocksEnd(recording), cut);
        EXPECT_EQ(recording.keys,
                  std::vector<std::uint8_t>(
                      keys.begin(), keys.begin() + static_cast<long>(recording.keys.size())));
        const VerifyResult result = verifyRecording(recording);
        EXPECT_FALSE(result.differs) << cut;
        EXPECT_EQ(result.ticks, static_cast<long>(recording.keys.size()));
    }
    // The header alone, then after the blocks of 30, 64, 64 and 39 ticks.
    const std::size_t first = blocksOffset + blockSize(30);
    EXPECT_EQ(boundaries, (std::vector<std::size_t>{blocksOffset, first, first + blockSize(64),
                                                    first + 2 * blockSize(64),
                                                    first + 2 * blockSize(64) + blockSize(39)}));
    EXPECT_EQ(boundaries.back() + endSize, whole.size());
    resetWorld();
}

// What the reader reads, encoded again, is the file byte for byte: a whole recording, one cut
// short and one of the first format; a value no file can hold encodes to nothing.
TEST(Recording, EncodesWhatItReadsByteForByte) {
    const std::vector<std::uint8_t> whole = makeRecording(randomKeys(300, 17), 3, 40);
    // Blocks of 40, 64, 64, 64, 64 and 4 ticks: cut before the last.
    const std::vector<std::uint8_t> cut(whole.begin(),
                                        whole.end() - static_cast<long>(blockSize(4) + endSize));
    const std::vector<std::uint8_t> first = readFile(DRIVE_RECORDINGS_DIR "/wall_rider.drv");
    ASSERT_FALSE(first.empty());
    for (const auto* bytes : {&whole, &cut, &first}) {
        EXPECT_EQ(encodeRecording(read(*bytes)), *bytes);
    }
    const Recording firstRead = read(first);
    EXPECT_EQ(firstRead.header.formatVersion, 1);
    EXPECT_FALSE(firstRead.end.has_value());

    const Recording good = read(whole);
    struct Case {
        const char* name;
        void (*change)(Recording&);
    };
    const Case cases[] = {
        {"a block of 65 ticks", [](Recording& r) { r.checks.erase(r.checks.begin() + 1); }},
        {"a block of no ticks",
         [](Recording& r) { r.checks.insert(r.checks.begin(), r.checks[0]); }},
        {"keys after the last block", [](Recording& r) { r.keys.push_back(1); }},
        {"a block past the last key (the sanitizers see a read past it)",
         [](Recording& r) {
             r.keys.resize(250);
             r.checks.back().tick = 250;
             r.end->ticks = 250;
         }},
        {"an end block in format 1", [](Recording& r) { r.header.formatVersion = 1; }},
        {"format 3", [](Recording& r) { r.header.formatVersion = 3; }},
        {"an end with other ticks", [](Recording& r) { r.end->ticks += 1; }},
        {"an end with another hash", [](Recording& r) { r.end->stateHash ^= 1; }},
    };
    for (const Case& c : cases) {
        Recording changed = good;
        c.change(changed);
        EXPECT_TRUE(encodeRecording(changed).empty()) << c.name;
    }
    // A drive of no ticks: the header and the end block.
    Recording none = good;
    none.keys.clear();
    none.checks.clear();
    none.end = RecordingEnd{0, 0x1234};
    const std::vector<std::uint8_t> noTicks = encodeRecording(none);
    EXPECT_EQ(noTicks.size(), blocksOffset + endSize);
    EXPECT_EQ(read(noTicks).end->stateHash, 0x1234u);
}

// Random damage of every kind the reader can meet: it answers, never reads out of bounds
// (the sanitizer build checks), and what it accepts verifies without trouble.
TEST(Recording, ReaderSurvivesRandomDamage) {
    const std::vector<std::uint8_t> good = makeRecording(randomKeys(300, 6), 5);
    std::mt19937 random(2026);
    int accepted = 0;
    for (int round = 0; round < 10000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        for (unsigned changes = 1 + random() % 4; changes > 0; --changes) {
            const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
            switch (random() % 5) {
                case 0:
                    if (!bytes.empty())
                        bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                    break;
                case 1:
                    if (!bytes.empty())
                        bytes[at] = static_cast<std::uint8_t>(random());
                    break;
                case 2:
                    bytes.resize(at);
                    break;
                case 3:
                    bytes.insert(bytes.begin() + static_cast<long>(at),
                                 static_cast<std::uint8_t>(random()));
                    break;
                default:
                    if (!bytes.empty())
                        bytes.erase(bytes.begin() + static_cast<long>(at));
                    break;
            }
        }
        // An exact-size copy, so reading one byte past the end is caught.
        const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
        Recording recording;
        RecordingError error;
        if (readRecording(exact.data(), exact.size(), recording, error)) {
            ++accepted;
            verifyRecording(recording);
        } else {
            EXPECT_LE(error.offset, std::max<std::size_t>(exact.size(), blocksOffset))
                << error.what;
            EXPECT_FALSE(error.what.empty());
        }
    }
    EXPECT_GT(accepted, 0);
    resetWorld();
}

TEST(RecordingFile, ReportsWhatCannotBeWrittenAndStops) {
    RecordingFile file;
    std::string error;
    EXPECT_FALSE(file.open("/nonexistent-directory/drive.rec", error));
    EXPECT_NE(error.find("cannot record to /nonexistent-directory/drive.rec"), std::string::npos)
        << error;

    // A full disk: the first write fails, says so, and the file is closed.
    RecordingFile full;
    ASSERT_TRUE(full.open("/dev/full", error));
    RecordingHeader header;
    header.map = builtInTrackMap();
    RecordingEncoder encoder(header);
    EXPECT_FALSE(full.write(encoder, error));
    EXPECT_NE(error.find("recording to /dev/full stopped"), std::string::npos) << error;
    EXPECT_FALSE(full.isOpen());
}

// A recording made by the program's recorded frames replays to the same end, and a replay
// past its end draws nothing more.
TEST(DriveSession, RecordedFramesReplayAlike) {
    const std::string path = ::testing::TempDir() + "drive_session_test.rec";
    glRecorder::reset();
    glRecorder::setCountOnly(true);
    // An earlier drive kept in memory leaves nothing in the next one's bytes.
    resetWorld(7);
    ASSERT_TRUE(startRecording("", true, builtInTrackMap(), stderr));
    drawRecordedFrame();
    finishRecording();
    resetWorld(31337);
    ASSERT_TRUE(startRecording(path, true, builtInTrackMap(), stderr));
    const std::vector<std::uint8_t> keys = randomKeys(150, 8);
    for (const std::uint8_t tickKeys : keys) {
        holdTickKeys(tickKeys);
        EXPECT_TRUE(drawRecordedFrame());
    }
    const std::uint64_t recordedEnd = driveStateHash();
    EXPECT_EQ(finishRecording(0), 0);
    const std::vector<std::uint8_t> kept = recordedBytes();

    Recording loaded;
    ASSERT_TRUE(loadRecording(path, loaded, stderr));
    EXPECT_EQ(readFile(path), kept);
    std::remove(path.c_str());
    // Whole, and what the value encodes to: the recorder and the encoder agree.
    ASSERT_TRUE(loaded.end.has_value());
    EXPECT_EQ(loaded.end->ticks, 150);
    EXPECT_EQ(loaded.end->stateHash, recordedEnd);
    EXPECT_EQ(encodeRecording(loaded), kept);
    EXPECT_EQ(loaded.keys, keys);
    EXPECT_EQ(loaded.header.seed, 31337u);

    holdTickKeys(0);
    resetWorld(1);
    startReplay(loaded, stderr);
    long frames = 0;
    while (drawReplayedFrame()) {
        ++frames;
    }
    EXPECT_EQ(frames, 150);
    EXPECT_TRUE(replayEnded());
    EXPECT_EQ(driveStateHash(), recordedEnd);
    EXPECT_FALSE(drawReplayedFrame());
    glRecorder::reset();
    resetWorld();
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A recording that cannot be written is said once, naming the file, when it fails; the drive
// goes on, and the exit code says the recording failed.
TEST(DriveSession, ARecordingThatCannotBeWrittenIsSaidOnce) {
    const std::string removed = ::testing::TempDir() + "drive_session_removed.drv";
    struct Case {
        std::string path;
        bool opens;
        const char* words;
    };
    const Case cases[] = {
        {"/nonexistent-directory/drive.drv", false, "No such file or directory"},
        {"/dev/full", true, "No space left on device"},
        {removed, true, "the file was removed or replaced"},
    };
    glRecorder::reset();
    glRecorder::setCountOnly(true);
    for (const Case& c : cases) {
        resetWorld(5);
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(startRecording(c.path, false, builtInTrackMap(), err), c.opens) << c.path;
        for (int frame = 0; frame < 200; ++frame) {
            holdTickKeys(tickKeyUp);
            ASSERT_TRUE(drawRecordedFrame());
            if (frame == 10) {
                std::remove(removed.c_str());
            }
        }
        EXPECT_GT(car.vx * car.vx + car.vy * car.vy, 0.0f) << "the drive went on";
        EXPECT_EQ(finishRecording(0), recordingFailedExitCode) << c.path;
        const std::string said = streamText(err);
        std::fclose(err);
        EXPECT_EQ(countOf(said, "\n"), 1u) << said;
        EXPECT_EQ(countOf(said, c.path), 1u) << said;
        EXPECT_NE(said.find(c.words), std::string::npos) << said;
        EXPECT_NE(said.find("the drive goes on unrecorded"), std::string::npos) << said;
    }
    // A recording that was written whole leaves the exit code alone.
    resetWorld(5);
    const std::string good = ::testing::TempDir() + "drive_session_good.drv";
    ASSERT_TRUE(startRecording(good, false, builtInTrackMap(), stderr));
    drawRecordedFrame();
    EXPECT_EQ(finishRecording(0), 0);
    EXPECT_EQ(finishRecording(1), 1);
    std::remove(good.c_str());
    holdTickKeys(0);
    glRecorder::reset();
    resetWorld();
}

// A drive that ends before its first frame is recorded whole, as a drive of no ticks.
TEST(DriveSession, ADriveOfNoTicksIsRecordedWhole) {
    const std::string path = ::testing::TempDir() + "drive_session_empty.drv";
    resetWorld(99);
    ASSERT_TRUE(startRecording(path, false, builtInTrackMap(), stderr));
    EXPECT_EQ(finishRecording(0), 0);
    Recording loaded;
    ASSERT_TRUE(loadRecording(path, loaded, stderr));
    std::remove(path.c_str());
    ASSERT_TRUE(loaded.end.has_value());
    EXPECT_EQ(loaded.end->ticks, 0);
    const VerifyResult same = verifyRecording(loaded);
    EXPECT_FALSE(same.differs);
    EXPECT_EQ(same.checks, 1);
    loaded.end->stateHash ^= 1;
    EXPECT_TRUE(verifyRecording(loaded).differs);
    resetWorld();
}

// What --verify says and its exit code: a whole recording, one cut short (the same drive to
// there, then where it stops), one cut short and changed, and one of the first format.
TEST(DriveSession, VerifySaysWhetherTheFileIsWhole) {
    const std::vector<std::uint8_t> whole = makeRecording(randomKeys(200, 31), 61);
    std::vector<std::uint8_t> cut(whole.begin(),
                                  whole.end() - static_cast<long>(endSize));  // after tick 200
    cut.resize(cut.size() - (1 + 8 + 200 - 192));                             // after tick 192
    std::vector<std::uint8_t> cutChanged = cut;
    cutChanged[blocksOffset + 1 + 3] ^= tickKeyLeft;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"whole", whole, 0, "the same drive: 200 ticks, 4 states checked", ""},
        {"cut short", cut, 2, "the same drive: 192 ticks, 3 states checked",
         "byte 526: cut short after tick 192"},
        {"cut short and changed", cutChanged, 2, "a different drive: the state after tick 64",
         "cut short after tick 192"},
        {"format 1", readFile(DRIVE_RECORDINGS_DIR "/random_keys.drv"), 0,
         "the same drive: 8000 ticks", ""},
    };
    const std::string path = ::testing::TempDir() + "drive_session_verify.drv";
    for (const Case& c : cases) {
        ASSERT_TRUE(writeWholeFile(path, std::string(c.bytes.begin(), c.bytes.end())));
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(verifyRecordingFile(path, out, err), c.exitCode) << c.name;
        const std::string said = streamText(out);
        const std::string complaint = streamText(err);
        std::fclose(out);
        std::fclose(err);
        EXPECT_NE(said.find(c.out), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(complaint.empty(), *c.err == '\0') << c.name << ": " << complaint;
        EXPECT_NE(complaint.find(c.err), std::string::npos) << c.name << ": " << complaint;
        // Where the file is whole or not is said, or that it cannot be.
        const bool first = c.name == std::string("format 1");
        EXPECT_EQ(said.find("whole: its end block agrees") != std::string::npos,
                  c.exitCode == 0 && !first)
            << c.name << ": " << said;
        EXPECT_EQ(said.find("cannot be checked") != std::string::npos, first) << c.name << said;

        // --replay plays it, saying so when it is cut short.
        std::FILE* replayErr = std::tmpfile();
        bool (*frame)() = nullptr;
        EXPECT_EQ(prepareRecordingOption(RecordingOption::replay, path, builtInTrackMap(), stdout,
                                         replayErr, frame),
                  -1);
        EXPECT_EQ(frame, drawReplayedFrame);
        const std::string replaySaid = streamText(replayErr);
        std::fclose(replayErr);
        EXPECT_EQ(replaySaid.find(std::string(c.err) + " (the recording has no end block); it "
                                                       "plays to there") != std::string::npos,
                  *c.err != '\0')
            << c.name << ": " << replaySaid;
    }
    // An answer that cannot be written is no answer.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(verifyRecordingFile(path, full, stderr), 2);
    std::fclose(full);
    std::remove(path.c_str());
    resetWorld();
}

}  // namespace
