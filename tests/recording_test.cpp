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
#include "support/gl_recorder.h"
#include "support/world_reset.h"
#include "track/track_map.h"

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
    encoder.closeBlock(driveStateHash());
    holdTickKeys(0);
    return encoder.completed();
}

Recording read(const std::vector<std::uint8_t>& bytes) {
    Recording recording;
    RecordingError error;
    EXPECT_TRUE(readRecording(bytes.data(), bytes.size(), recording, error)) << error.what;
    return recording;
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
    // Five full blocks and a short one: 307 + 5 * 73 + 26 bytes.
    EXPECT_EQ(bytes.size(), 307u + 5 * 73 + 26);
    const Recording recording = read(bytes);
    EXPECT_EQ(recording.keys, keys);
    EXPECT_EQ(recording.header.seed, 4242u);
    EXPECT_EQ(recording.header.programVersion, "1.0.0");
    EXPECT_EQ(recording.mapHash, trackMapHash(builtInTrackMap()));
    ASSERT_EQ(recording.checks.size(), 6u);
    EXPECT_EQ(recording.checks.back().tick, 64 * 5 + 17);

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
        {"another format version", [](auto& b) { b[8] = 2; }, 8,
         "format version 2, this program reads version 1"},
        {"cut short in the header", [](auto& b) { b.resize(100); }, 100, "cut short in the header"},
        {"flipped seed byte", [](auto& b) { b[13] ^= 0x10; }, 299, "damaged header"},
        {"flipped program version", [](auto& b) { b[17] ^= 1; }, 299, "damaged header"},
        {"flipped map byte", [](auto& b) { b[40 + 20] ^= 4; }, 299, "damaged header"},
        {"flipped header hash", [](auto& b) { b[300] ^= 0x80; }, 299, "damaged header"},
        {"block of 0 ticks", [](auto& b) { b[307] = 0; }, 307, "a block of 0 ticks"},
        {"block of 65 ticks", [](auto& b) { b[307] = 65; }, 307, "a block of 65 ticks"},
        {"cut short in a block", [](auto& b) { b.resize(b.size() - 3); }, 0, "cut short"},
        {"a block's count without its ticks", [](auto& b) { b.push_back(64); }, 0, "cut short"},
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

    // A header rewritten with a tick or a track this program does not have, its hash
    // made right: refused for what it is.
    RecordingHeader header;
    header.map = builtInTrackMap();
    header.map.start.row = 16;
    std::vector<std::uint8_t> bytes = encodeRecordingHeader(header);
    Recording recording;
    RecordingError error;
    EXPECT_FALSE(readRecording(bytes.data(), bytes.size(), recording, error));
    EXPECT_EQ(error.offset, 40u + 256u);
    EXPECT_NE(error.what.find("another track"), std::string::npos) << error.what;

    // A flipped key and a flipped stored hash read well, and verify as another drive.
    std::vector<std::uint8_t> keyFlipped = good;
    keyFlipped[307 + 1 + 10] ^= tickKeyRight;
    EXPECT_EQ(verifyRecording(read(keyFlipped)).firstDifferentTick, 64);
    std::vector<std::uint8_t> hashFlipped = good;
    hashFlipped[307 + 73 + 65 + 2] ^= 1;
    EXPECT_EQ(verifyRecording(read(hashFlipped)).firstDifferentTick, 128);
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
            EXPECT_LE(error.offset, std::max<std::size_t>(exact.size(), 307)) << error.what;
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
    resetWorld(31337);
    ASSERT_TRUE(startRecording(path, true, builtInTrackMap(), stderr));
    const std::vector<std::uint8_t> keys = randomKeys(150, 8);
    for (const std::uint8_t tickKeys : keys) {
        holdTickKeys(tickKeys);
        EXPECT_TRUE(drawRecordedFrame());
    }
    const std::uint64_t recordedEnd = driveStateHash();
    finishRecording();
    const std::vector<std::uint8_t> kept = recordedBytes();

    Recording loaded;
    ASSERT_TRUE(loadRecording(path, loaded, stderr));
    std::remove(path.c_str());
    EXPECT_EQ(read(kept).keys, loaded.keys);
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

}  // namespace
