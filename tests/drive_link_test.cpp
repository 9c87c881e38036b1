// Drive links: recordings to links and back to the byte (the corpus, own tracks, short
// blocks, a drive of no ticks), what is refused on the way (no end, not replayed the same, too
// long), and every kind of broken link refused with its place.
#include "replay/drive_link.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/options/drive_links.h"
#include "replay/base64url.h"
#include "replay/recording_format.h"
#include "replay/recording_verifier.h"
#include "replay/recording_writer.h"
#include "replay/shared_drive.h"
#include "scene/drive.h"
#include "scene/drive_tick.h"
#include "support/recording_files.h"
#include "support/world_reset.h"

namespace {

// A drive of `keys` on `map` recorded as the program records one; blocks are also closed
// after the ticks in `early` (counted from 1), as when ticks run slow.
std::vector<std::uint8_t> record(const std::vector<std::uint8_t>& keys, const TrackMap& map,
                                 std::uint32_t seed, const std::vector<long>& early = {}) {
    RecordingHeader header;
    header.seed = seed;
    header.programVersion = "1.0.0";
    header.map = map;
    startDrive(map, seed);
    RecordingEncoder encoder(header);
    for (const std::uint8_t tickKeys : keys) {
        holdTickKeys(tickKeys);
        tickDrive();
        bool closeEarly = false;
        for (const long tick : early) closeEarly = closeEarly || tick == encoder.ticks() + 1;
        if (encoder.addTick(tickKeys) || closeEarly) {
            encoder.closeBlock(driveStateHash());
        }
    }
    encoder.finish(driveStateHash());
    holdTickKeys(0);
    return encoder.completed();
}

// Keys as someone drives: mostly ahead, steering in short bursts.
std::vector<std::uint8_t> drivenKeys(long ticks, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> keys;
    while (static_cast<long>(keys.size()) < ticks) {
        const std::uint8_t steer = random() % 3 == 0 ? tickKeyLeft
                                   : random() % 2    ? tickKeyRight
                                                     : 0;
        keys.insert(keys.end(), 1 + random() % 12, static_cast<std::uint8_t>(tickKeyUp | steer));
    }
    keys.resize(static_cast<std::size_t>(ticks));
    return keys;
}

// The recording made whole as the program now ends one: the end block after the last block.
std::vector<std::uint8_t> madeWhole(const std::vector<std::uint8_t>& firstFormat) {
    Recording recording = read(firstFormat);
    recording.header.formatVersion = recordingFormatVersion;
    recording.end =
        RecordingEnd{static_cast<long>(recording.keys.size()), recording.checks.back().stateHash};
    return encodeRecording(recording);
}

std::string linkOf(const std::vector<std::uint8_t>& bytes) {
    std::string value;
    std::string refusal;
    EXPECT_TRUE(driveLinkForRecording(read(bytes), linkTrackNames(), value, refusal)) << refusal;
    return value;
}

// The bytes a link gives back, and the link those bytes give again.
std::vector<std::uint8_t> bytesOf(const std::string& value) {
    SharedDrive drive;
    DriveLinkError error;
    EXPECT_TRUE(readDriveLinkValue(value, linkTrackNames(), drive, error))
        << "character " << error.character << ": " << error.what;
    Recording recording;
    std::string refusal;
    EXPECT_TRUE(recordingFromSharedDrive(drive, recording, refusal)) << refusal;
    return encodeRecording(recording);
}

DriveLinkError brokenBy(const std::string& value) {
    SharedDrive drive;
    DriveLinkError error;
    EXPECT_FALSE(readDriveLinkValue(value, linkTrackNames(), drive, error)) << value.substr(0, 40);
    EXPECT_FALSE(error.what.empty());
    return error;
}

TrackMap ownTrack() {
    TrackMap map = linkTrackNames().front().map;
    std::swap(map.tiles[0], map.tiles[1]);  // no built-in track's
    return map;
}

}  // namespace

TEST(Base64Url, RoundTripsEveryLengthAndRefusesWhatNoBytesWrite) {
    std::vector<std::uint8_t> bytes;
    for (int size = 0; size < 8; ++size) {
        const std::string text = toBase64Url(bytes);
        EXPECT_EQ(text.size(), (static_cast<std::size_t>(size) * 4 + 2) / 3);
        std::vector<std::uint8_t> back;
        std::size_t badAt = 0;
        ASSERT_TRUE(fromBase64Url(text, back, badAt));
        EXPECT_EQ(back, bytes);
        bytes.push_back(static_cast<std::uint8_t>(0xF7 * size + 0x3D));
    }
    EXPECT_EQ(toBase64Url({0xFB, 0xFF}), "-_8");
    const struct {
        const char* text;
        std::size_t badAt;
    } refused[] = {{"AB=C", 2}, {"ABCDE", 4}, {"AB", 1}, {"AAB", 2}, {"A B", 1}};
    for (const auto& c : refused) {
        std::vector<std::uint8_t> back;
        std::size_t badAt = 99;
        EXPECT_FALSE(fromBase64Url(c.text, back, badAt)) << c.text;
        EXPECT_EQ(badAt, c.badAt) << c.text;
    }
}

// The corpus's drives go to links and back to the byte, and the link back to the same link:
// a whole one (format 2) as it is; one of the first format carries no end and is refused, and
// goes once made whole as the program now ends a drive.
TEST(DriveLink, CorpusRoundTripsToTheByte) {
    for (const char* name : {"road_driver", "random_keys", "wall_rider", "weaving_driver"}) {
        const std::vector<std::uint8_t> file =
            readFile(std::string(DRIVE_RECORDINGS_DIR "/") + name + ".drv");
        ASSERT_FALSE(file.empty()) << name;
        std::vector<std::uint8_t> whole = file;
        if (read(file).header.formatVersion == recordingFirstFormatVersion) {
            std::string value;
            std::string refusal;
            EXPECT_FALSE(driveLinkForRecording(read(file), linkTrackNames(), value, refusal));
            EXPECT_NE(refusal.find("no end (an older format)"), std::string::npos) << refusal;
            whole = madeWhole(file);
        }
        const std::string link = linkOf(whole);
        EXPECT_EQ(bytesOf(link), whole) << name;
        EXPECT_EQ(linkOf(bytesOf(link)), link) << name;
        EXPECT_EQ(link.compare(0, 2, "1."), 0);
    }
    resetWorld();
}

// (in a row, first, last but one), a drive of no ticks and one of a single tick.
TEST(DriveLink, EveryShapeOfDriveRoundTrips) {
    TrackMap oddTiles = ownTrack();
    oddTiles.tiles[15][15] = '#';
    const struct {
        const char* what;
        std::vector<std::uint8_t> keys;
        TrackMap map;
        std::vector<long> early;
    } drives[] = {
        {"built-in", drivenKeys(3000, 1), builtInTrackMap(), {}},
        {"own track", drivenKeys(3000, 2), ownTrack(), {}},
        {"any tiles", drivenKeys(700, 3), oddTiles, {}},
        {"short blocks", drivenKeys(3000, 4), builtInTrackMap(), {1, 2, 3, 50, 2000, 2990}},
        {"no ticks", {}, builtInTrackMap(), {}},
        {"one tick", {tickKeyF2}, builtInTrackMap(), {}},
        {"every key", {0, 255, 1, 255, 254, 0, 0, 7}, builtInTrackMap(), {2, 3}},
    };
    std::size_t builtInLength = 0;
    for (const auto& drive : drives) {
        const std::vector<std::uint8_t> bytes = record(drive.keys, drive.map, 99, drive.early);
        const std::string link = linkOf(bytes);
        EXPECT_EQ(bytesOf(link), bytes) << drive.what;
        EXPECT_EQ(linkOf(bytesOf(link)), link) << drive.what;
        if (drive.what == std::string("built-in"))
            builtInLength = link.size();
        if (drive.what == std::string("own track")) {
            // The map goes in two tiles a byte: under 200 characters more than by name.
            EXPECT_LT(link.size(), builtInLength + 200);
            EXPECT_GT(link.size(), builtInLength + 150);
        }
    }
    resetWorld();
}

// A recording this program does not replay to every hash (a dropped one changed) cannot be
// given back from a link: refused. A link whose kept hash differs from the replay reads (it is
// watched and said to differ) but gives back no recording.
TEST(DriveLink, OnlyADriveReplayedTheSameIsShared) {
    Recording recording = read(record(drivenKeys(2000, 5), builtInTrackMap(), 7));
    Recording changed = recording;
    changed.checks[3].stateHash ^= 1;  // the 4th block's: a link would leave it out
    std::string value;
    std::string refusal;
    EXPECT_FALSE(driveLinkForRecording(changed, linkTrackNames(), value, refusal));
    EXPECT_NE(refusal.find("tick 256 differs"), std::string::npos) << refusal;

    SharedDrive drive;
    DriveLinkError error;
    ASSERT_TRUE(
        readDriveLinkValue(linkOf(encodeRecording(recording)), linkTrackNames(), drive, error));
    drive.keys[1500] ^= tickKeyLeft;  // after the last kept block hash (tick 1024)
    EXPECT_EQ(verifyRecording(checkedSharedDrive(drive)).firstDifferentTick, 2000);
    drive.keys[100] ^= tickKeyLeft;
    EXPECT_EQ(verifyRecording(checkedSharedDrive(drive)).firstDifferentTick, 1024);
    Recording back;
    EXPECT_FALSE(recordingFromSharedDrive(drive, back, refusal));
    EXPECT_NE(refusal.find("tick 1024 differs"), std::string::npos) << refusal;

    // A drive whose keys change every tick does not fit a link: said so, the file offered.
    std::vector<std::uint8_t> restless(30000);
    std::mt19937 random(3);
    for (std::uint8_t& keys : restless) keys = static_cast<std::uint8_t>(random());
    EXPECT_FALSE(driveLinkForRecording(read(record(restless, builtInTrackMap(), 1)),
                                       linkTrackNames(), value, refusal));
    EXPECT_NE(refusal.find("too long for a link"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("share the file instead"), std::string::npos) << refusal;

    // --share says so on standard error, offering the file, or --record when there is none.
    const std::vector<std::uint8_t> long_ = record(restless, builtInTrackMap(), 1);
    for (const bool toFile : {true, false}) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        EXPECT_FALSE(printDriveLink(long_, "", toFile, out, err));
        std::rewind(err);
        char line[300] = {};
        ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
        EXPECT_EQ(std::ftell(out), 0);
        EXPECT_NE(std::string(line).find("drive: no link for this drive: the drive is too long"),
                  std::string::npos)
            << line;
        EXPECT_NE(std::string(line).find(toFile ? "share the file instead"
                                                : "keep such a drive with --record FILE"),
                  std::string::npos)
            << line;
        std::fclose(out);
        std::fclose(err);
    }
    resetWorld();
}

// Every kind of broken link is refused, and its place is where the fault is.
TEST(DriveLink, BrokenLinksAreRefusedWithTheirPlace) {
    const std::string link = linkOf(record(drivenKeys(8000, 6), builtInTrackMap(), 3));
    ASSERT_GT(link.size(), 600u);

    EXPECT_EQ(brokenBy("").character, 1u);
    EXPECT_NE(brokenBy("2." + link.substr(2)).what.find("version 2"), std::string::npos);
    EXPECT_NE(brokenBy("x" + link).what.find("form"), std::string::npos);
    EXPECT_NE(brokenBy("1").what.find("no drive"), std::string::npos);
    EXPECT_NE(brokenBy(std::string(40000, 'A')).what.find("too long"), std::string::npos);
    // A character no link holds, where it is.
    std::string bad = link;
    bad[300] = '!';
    const DriveLinkError badCharacter = brokenBy(bad);
    EXPECT_EQ(badCharacter.character, 301u);
    EXPECT_NE(badCharacter.what.find("'!'"), std::string::npos);

    // Cut anywhere, or one character more: cut short (or going on), said at the end.
    for (const std::size_t size : {std::size_t{3}, std::size_t{50}, std::size_t{129},
                                   std::size_t{130}, std::size_t{400}, link.size() - 1}) {
        const DriveLinkError cut = brokenBy(link.substr(0, size));
        EXPECT_NE(cut.what.find("cut short"), std::string::npos) << size << ": " << cut.what;
    }
    EXPECT_NE(brokenBy(link + "AAAA").what.find("goes on past"), std::string::npos);

    // A changed character: the place said holds it (its piece of 128 characters), wherever it is.
    std::mt19937 random(8);
    for (int i = 0; i < 300; ++i) {
        std::string changed = link;
        const std::size_t at = 2 + random() % (link.size() - 2);
        const char was = changed[at];
        do
            changed[at] =
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"[random() % 64];
        while (changed[at] == was);
        const DriveLinkError error = brokenBy(changed);
        const std::size_t piece = (at - 2) / 128;
        const bool last = piece == (link.size() - 3) / 128;
        if (!last) {
            EXPECT_EQ(error.character, 2 + piece * 128 + 1) << at << ": " << error.what;
        } else {
            EXPECT_LE(error.character, link.size()) << error.what;
        }
    }
}

// A track this program does not have by that name, or one that cannot be built, is refused.
TEST(DriveLink, ForeignTracksAreRefused) {
    std::vector<NamedTrackMap> moon = linkTrackNames();
    moon.push_back(NamedTrackMap{"moon", ownTrack()});
    SharedDrive drive;
    drive.header.map = ownTrack();
    drive.header.programVersion = "9.9";
    const DriveLinkError unknown = brokenBy(driveLinkValue(drive, moon));
    EXPECT_NE(unknown.what.find("does not have (\"moon\")"), std::string::npos) << unknown.what;
    EXPECT_EQ(unknown.character, 7u);  // the name's first byte starts in the 7th

    drive.header.map.start.row = 16;  // off the map: no track can be built
    const DriveLinkError offMap = brokenBy(driveLinkValue(drive, linkTrackNames()));
    EXPECT_NE(offMap.what.find("cannot be built"), std::string::npos) << offMap.what;
    EXPECT_GT(offMap.character, 170u);  // after the 128 bytes of tiles
}

// The argument as the programs take it: a whole address or just its fragment.
TEST(DriveLink, TheWholeAddressOrTheFragment) {
    EXPECT_EQ(driveLinkValueStart("https://example.org/drive/#drive=1.AB"), 33u);
    EXPECT_EQ(driveLinkValueStart("#drive=1.AB"), 7u);
    EXPECT_EQ(driveLinkValueStart("drive.drv"), std::string::npos);
}
