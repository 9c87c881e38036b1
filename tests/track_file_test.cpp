// Track files and links: what the check says and where, what reads, and the round trips.
#include "track/track_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/embedded/track_texts.h"
#include "app/tracks/built_in_tracks.h"
#include "support/random_drive.h"
#include "track/track.h"
#include "track/track_link.h"

namespace {

// A file of the given map lines, filled to 16 with blank ones (rows of empty tiles).
std::string mapText(std::vector<std::string> lines, std::string header = "") {
    // The header comes first, then exactly 16 lines, each ending in a newline. smallLoop gives its
    // 3 lines plus 13 empty ones, and any lines past the 16th are dropped.
    std::string text = header;
    for (std::size_t i = 0; i < 16; ++i) {
        text += (i < lines.size() ? lines[i] : "") + "\n";
    }
    return text;
}

// A small loop at the top left with its start on the west side, driven north.
const std::vector<std::string> smallLoop = {"R-L", "^.|", "r-l"};

// Linear search of the embedded tracks by id. An unknown id gives an empty text.
std::string embeddedText(const std::string& id) {
    for (std::size_t i = 0; i < embeddedTrackCount; ++i) {
        if (id == embeddedTracks[i].id) {
            return std::string(reinterpret_cast<const char*>(embeddedTracks[i].bytes),
                               embeddedTracks[i].size);
        }
    }
    return "";
}

// Compares only tiles and start, not name or about, so maps read from differently written texts
// can be matched.
bool sameMap(const TrackMap& a, const TrackMap& b) {
    return a.tiles == b.tiles && a.start.row == b.start.row && a.start.column == b.start.column &&
           a.start.direction == b.start.direction;
}

TEST(TrackFile, EveryFaultIsNamedWithItsLineAndColumn) {
    struct Case {
        const char* fault;
        std::string text;
        int line;
        int column;
        std::string what;
    };
    std::vector<std::string> seventeen(17, "");
    std::string tooMany;
    for (int i = 0; i < 3; ++i) {
        tooMany += smallLoop[i] + "\n";
    }
    tooMany += std::string(13, '\n') + "x\n";
    // The NUL line is built with an explicit length because a plain literal would stop at the NUL.
    // The comment case splits its literal after \x01, since a hex escape would otherwise swallow
    // the b that follows. '# name: a' is 9 characters, so that byte is column 10, and '# caf' puts
    // its byte at column 6. In the too-long case the two literals join into one line.
    const Case cases[] = {
        {"empty", "", 0, 0, "the file is empty"},
        {"blank", " \r\n\n\t\n", 0, 0, "the file is empty"},
        {"too large", std::string(64 * 1024 + 1, '#'), 0, 0, "the file is larger than 64 KB"},
        {"binary", mapText({"R-L", std::string("^\0|", 3), "r-l"}), 2, 2,
         "a control byte 0x00: this is not a text file"},
        {"binary in a comment",
         "# name: a\x01"
         "b\n" +
             mapText(smallLoop),
         1, 10, "a control byte 0x01: this is not a text file"},
        {"a lone carriage return", mapText({"R-L\r.", "^.|", "r-l"}), 1, 4,
         "a control byte 0x0D: this is not a text file"},
        {"not UTF-8", "# caf\xC3\n" + mapText(smallLoop), 1, 6, "the byte 0xC3 is not UTF-8 text"},
        {"overlong UTF-8", mapText({"R-L", "^\xC0\xAF|", "r-l"}), 2, 2,
         "the byte 0xC0 is not UTF-8 text"},
        {"a UTF-16 surrogate", mapText({"R-L\xED\xA0\x80", "^.|", "r-l"}), 1, 4,
         "the byte 0xED is not UTF-8 text"},
        {"no tile", mapText({"R-L", "^x|", "r-l"}), 2, 2,
         "'x' is no tile (tiles: - | r l R L, empty: . or space, start: ^ v > <)"},
        {"a letter beyond ASCII", mapText({"R-L", "^\xC3\xA9|", "r-l"}), 2, 2,
         "'\xC3\xA9' is no tile (tiles: - | r l R L, empty: . or space, start: ^ v > <)"},
        {"a tab", mapText({"R-L", "^\t|", "r-l"}), 2, 2,
         "a tab is no tile (tiles: - | r l R L, empty: . or space, start: ^ v > <)"},
        {"line too long",
         mapText({"R-L",
                  "^.|.............."
                  "r-l"}),
         2, 17, "the line is longer than 16 tiles"},
        {"too many map lines", tooMany, 17, 1, "a 17th map line: the map has 16"},
        {"too few map lines", "# name: few\nR-L\n^.|\nr-l\n", 5, 1,
         "the map ends after 3 lines; it needs 16"},
        {"one map line", "^", 2, 1, "the map ends after 1 line; it needs 16"},
        {"no start", mapText({"R-L", "|.|", "r-l"}), 0, 0,
         "no start: mark it on a straight with ^ v > or <"},
        {"two starts", mapText({"R-L", "^.v", "r-l"}), 2, 3,
         "a second start (the first is at line 2, column 1)"},
        {"into an empty tile", mapText({"R-L", "^..", "r-l"}), 1, 3,
         "the road leaves south into an empty tile"},
        {"off the map", mapText({"|", "^"}), 1, 1, "the road leaves north off the map"},
        {"off the east edge", mapText({"...............R", "...............^", "...............r"}),
         1, 16, "the road leaves east off the map"},
        {"into a tile that does not join it", mapText({"R-L", "^.-", "r-l"}), 1, 3,
         "the road leaves south into '-', which joins only east and west"},
        {"a start across its straight", mapText({"R-L", ">.|", "r-l"}), 1, 1,
         "the road leaves south into '-', which joins only east and west"},
        {"off the start's loop", mapText({"R-L.R-L", "^.|.|.|", "r-l.r-l"}), 1, 5,
         "this tile is not on the start's loop"},
        {"after a comment header", mapText({"R-L", "^..", "r-l"}, "# name: x\n# about: y\n"), 3, 3,
         "the road leaves south into an empty tile"},
    };
    // Each read starts from the name 'untouched' to show that a failed read leaves the name as it
    // was.
    for (const Case& c : cases) {
        TrackFile track;
        track.name = "untouched";
        TrackFault fault;
        EXPECT_FALSE(readTrack(c.text, track, fault)) << c.fault;
        EXPECT_EQ(fault.line, c.line) << c.fault;
        EXPECT_EQ(fault.column, c.column) << c.fault;
        EXPECT_EQ(fault.what, c.what) << c.fault;
        EXPECT_EQ(track.name, "untouched") << c.fault;
    }
}

TEST(TrackFile, DescribesAFaultWithItsPlace) {
    EXPECT_EQ(describeFault({3, 7, "the road leaves east into an empty tile"}),
              "line 3, column 7: the road leaves east into an empty tile");
    EXPECT_EQ(describeFault({0, 0, "the file is empty"}), "the file is empty");
}

// Comments, CRLF, a byte order mark, short lines, spaces for empty tiles, blank lines after
// the map: all the same track as the plain file.
TEST(TrackFile, ReadsTheFormsEditorsWrite) {
    TrackFile plain;
    TrackFault fault;
    // The first map line of the text lands in row 15, and its first character in column 0. '.'
    // reads as a space. The start marker '^' leaves a '|' in the tiles, with the start at row 14
    // heading north.
    ASSERT_TRUE(readTrack(mapText(smallLoop, "# name: Small\n"), plain, fault))
        << describeFault(fault);
    EXPECT_EQ(plain.name, "Small");
    EXPECT_EQ(plain.map.tiles[15][0], 'R');
    EXPECT_EQ(plain.map.tiles[14][0], '|');
    EXPECT_EQ(plain.map.tiles[14][1], ' ');
    EXPECT_EQ(plain.map.tiles[13][2], 'l');
    EXPECT_EQ(plain.map.tiles[0][15], ' ');
    EXPECT_EQ(plain.map.start.row, 14);
    EXPECT_EQ(plain.map.start.column, 0);
    EXPECT_EQ(plain.map.start.direction, StartDirection::north);

    // Every newline becomes CRLF. A map line also carries trailing spaces, and the name comment
    // has no spaces after '#' or ':' but has trailing ones.
    std::string crlf;
    for (const char c :
         mapText({"R-L   ", "^ |", "r-l"}, "# a comment\n#name:Small  \n# about:  a loop \n")) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // The second form has a byte order mark, a comment between map rows, and blank or whitespace
    // lines after the 16 map lines. The third ends its 16th line, '.', without a newline.
    const std::vector<std::string> forms = {
        crlf,
        "\xEF\xBB\xBF# name: Small\nR-L   \n^ |\n# between the rows\nr-l\n" +
            std::string(13, '\n') + "\n  \n\t\n",
        "# name: Small\nR-L\n^.|\nr-l" + std::string(13, '\n') + ".",  // no end to the last line
    };
    for (const std::string& text : forms) {
        TrackFile read;
        ASSERT_TRUE(readTrack(text, read, fault)) << describeFault(fault);
        EXPECT_TRUE(sameMap(read.map, plain.map));
        EXPECT_EQ(read.name, "Small");
    }
}

// The built-in tracks are files like any other: each reads and checks, writes back byte for
// byte, and travels through a link and back.
TEST(TrackFile, BuiltInTracksRoundTripAsFilesAndLinks) {
    // There must be at least five embedded tracks, and as many built-in tracks as embedded texts.
    ASSERT_GE(embeddedTrackCount, 5u);
    EXPECT_EQ(builtInTracks().size(), embeddedTrackCount);
    for (std::size_t i = 0; i < embeddedTrackCount; ++i) {
        const std::string id = embeddedTracks[i].id;
        const std::string text = embeddedText(id);
        TrackFile track;
        TrackFault fault;
        ASSERT_TRUE(readTrack(text, track, fault)) << id << ": " << describeFault(fault);
        EXPECT_FALSE(track.name.empty()) << id;
        EXPECT_FALSE(track.about.empty()) << id;
        // Writing the read track must reproduce the embedded text exactly, so those texts are
        // already in the form writeTrack produces.
        EXPECT_EQ(writeTrack(track), text) << id;

        const std::string link = trackLinkValue(track);
        // The link, with its '#track=' prefix, stays under 200 characters.
        EXPECT_LT(std::strlen("#track=") + link.size(), 200u) << id;
        TrackFile linked;
        std::string linkFault;
        ASSERT_TRUE(readTrackLinkValue(link, linked, linkFault)) << id << ": " << linkFault;
        EXPECT_TRUE(sameMap(linked.map, track.map)) << id;
        EXPECT_EQ(linked.name, track.name) << id;
        // A link made from the read-back track equals the first one, so the round trip changes
        // nothing.
        EXPECT_EQ(trackLinkValue(linked), link) << id;
    }
}

// The original track written as a file is the built-in map: the same 756 walls to the bit and
// the same start.
TEST(TrackFile, OriginalFileBuildsTheBuiltInTrack) {
    TrackFile original;
    TrackFault fault;
    ASSERT_TRUE(readTrack(embeddedText("original"), original, fault)) << describeFault(fault);
    EXPECT_TRUE(sameMap(original.map, builtInTrackMap()));
    // Built from the file's map, to compare against a default-constructed Track.
    const Track fromFile(original.map);
    const Track builtIn;
    ASSERT_EQ(fromFile.walls.size(), 756u);
    ASSERT_EQ(fromFile.walls.size(), builtIn.walls.size());
    // memcmp compares the walls' bytes, so the coordinates must agree to the bit, not just compare
    // equal as floats.
    for (std::size_t i = 0; i < builtIn.walls.size(); ++i) {
        EXPECT_EQ(std::memcmp(fromFile.walls[i], builtIn.walls[i], sizeof(Wall)), 0)
            << "wall " << i;
    }
    const CarPose pose = startPose(original.map);
    const float expected[] = {1.35f, -1.0f, 1.5707964f};
    const float actual[] = {pose.x, pose.y, pose.heading};
    // The pose is also compared by bytes, so each float must match exactly.
    EXPECT_EQ(std::memcmp(actual, expected, sizeof expected), 0);
}

TEST(TrackLink, FaultsSayWhatIsWrong) {
    TrackFile small;
    TrackFault fault;
    ASSERT_TRUE(readTrack(mapText(smallLoop, "# name: Small\n"), small, fault));
    const std::string good = trackLinkValue(small);
    // The value is '1.' followed by the code, so characters 2 to 131 are the 130-character code.
    // Its last two characters hold the start, as the start cases below replace them.
    const std::string code = good.substr(2, 130);
    std::string openEnd = code;
    openEnd[1] = 'A';  // the second tile pair of the first row: "L" and "." become empty

    struct Case {
        const char* fault;
        std::string value;
        std::string what;
    };
    // Cutting the value at 100 leaves 98 characters after '1.'. Position 1 is the code's first
    // character, counting from 1. A name follows the code after a '.', percent-escaped: '%0A' is
    // an escaped control character, and '%G1' is not a valid escape.
    const Case cases[] = {
        {"no version", "", "the link holds no track format version"},
        {"a later version", "2." + code,
         "the link's track is of format version 2; this program reads version 1"},
        {"cut short", good.substr(0, 100),
         "the link's track is cut short or too long (98 characters where there should be 130)"},
        {"a character outside the alphabet", "1.*" + code.substr(1),
         "the link's track has a character it cannot hold at 1 (*)"},
        {"a pair past the tile kinds", "1.z" + code.substr(1),
         "the link's track has a character it cannot hold at 1 (z)"},
        {"a broken road", "1." + openEnd,
         "the link's track, row 1, column 2: the road leaves east into an empty tile"},
        {"a start off the map", "1." + code.substr(0, 128) + "__",
         "the link's start lies off the map"},
        {"a start off its straight", "1." + code.substr(0, 128) + "AA",
         "the link's start is not on a straight along its direction"},
        {"a name that is not text", "1." + code + ".%0A",
         "the link's track name is not readable text"},
        {"a broken escape", "1." + code + ".%G1", "the link's track name is not readable text"},
    };
    for (const Case& c : cases) {
        TrackFile track;
        std::string what;
        // what must match exactly, so the test fixes the messages' wording.
        EXPECT_FALSE(readTrackLinkValue(c.value, track, what)) << c.fault;
        EXPECT_EQ(what, c.what) << c.fault;
    }
}

TEST(TrackLink, ALongNameIsShortenedToFitWholeCharacters) {
    TrackFile track;
    TrackFault fault;
    ASSERT_TRUE(readTrack(mapText(smallLoop), track, fault));
    // The name starts with a multi-byte character and is far too long for a link.
    track.name = "Caf\xC3\xA9 " + std::string(100, 'x');
    const std::string value = trackLinkValue(track);
    // Counting '#track=', the link is at most 199 characters.
    EXPECT_LE(std::strlen("#track=") + value.size(), 199u);
    TrackFile read;
    std::string what;
    ASSERT_TRUE(readTrackLinkValue(value, read, what)) << what;
    // The shortened name keeps the multi-byte character whole, along with the start of the name.
    EXPECT_EQ(read.name.substr(0, 8), "Caf\xC3\xA9 xx");
    // The read name is a leading part of the original: cut short, not altered.
    EXPECT_EQ(track.name.compare(0, read.name.size(), read.name), 0);
}

// Every built-in track: a long drive with random keys never moves through a wall.
TEST(BuiltInTracks, RandomKeyDrivesNeverMoveThroughAWall) {
    for (const BuiltInTrack& builtIn : builtInTracks()) {
        // Each built-in map gets 100000 frames with a fixed seed. Both the moves meeting a wall
        // and the frames off the floor must stay at zero.
        const RandomDriveResult result = randomKeyDrive(builtIn.track.map, 20261213, 100000);
        // firstWallMove gives the frame to look at, or -1 when there was none.
        EXPECT_EQ(result.wallMoves, 0) << builtIn.id << ", first in frame " << result.firstWallMove;
        EXPECT_EQ(result.offFloorFrames, 0) << builtIn.id;
    }
}

}  // namespace
