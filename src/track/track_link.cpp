/*
 * Turns a TrackFile into the value of a "#track=" link and back. trackLinkValue reads the map from
 * its top row (row 15) down, packs each pair of tile codes into one alphabet character, then adds
 * two characters for the start and, room allowing, the percent-encoded name. readTrackLinkValue
 * undoes this by rebuilding the map as the 16 lines of a track file and handing them to readTrack,
 * so a link meets every rule a file does. The name likewise passes through readTrack inside a "#
 * name:" line, and `track` is written only once both reads have passed.
 */
#include "track/track_link.h"

#include "track/hex_byte.h"

namespace {

// A character's position in this string is its digit's value, 0 to 63; the terminating zero sits
// at index 64, past where digit searches.
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The index is the tile's code in the link. kindCode never matches index 0, so a space and any
// unlisted character both code as 0, the empty tile.
constexpr char tileKinds[] = " -|rlRL";
constexpr int kindCount = 7;
// Two tiles a character: the 256 tiles take 128 characters, and the start's 2 follow them.
constexpr std::size_t tileCharacters = trackMapSize * trackMapSize / 2;
constexpr std::string_view fragmentStart = "#track=";

int kindCode(char tile) {
    for (int code = 1; code < kindCount; ++code) {
        if (tileKinds[code] == tile) {
            return code;
        }
    }
    return 0;
}

int digit(char c) {
    for (int value = 0; value < 64; ++value) {
        if (alphabet[value] == c) {
            return value;
        }
    }
    return -1;
}

// The '.' is not among these, so a dot in the name is always percent-encoded.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The name percent-encoded, whole characters only, in at most `room` characters.
std::string encodedName(const std::string& name, std::size_t room) {
    std::string encoded;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t length = 1;
        // The lead byte gives the UTF-8 length: 0xF0 and up is 4, 0xE0 is 3 and 0xC0 is 2. Any
        // lower byte, a stray continuation byte included, counts as a character of its own.
        const unsigned char lead = static_cast<unsigned char>(name[at]);
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        std::string piece;
        for (std::size_t i = at; i < at + length && i < name.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (unreserved(c)) {
                piece += static_cast<char>(c);
            } else {
                piece += "%" + hexByte(c);
            }
        }
        // A piece that does not fit ends the name there, so a character is never split across the
        // cut.
        if (encoded.size() + piece.size() > room) {
            break;
        }
        encoded += piece;
        at += length;
    }
    return encoded;
}

bool decodeName(std::string_view encoded, std::string& name) {
    name.clear();
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        if (encoded[at] != '%') {
            name += encoded[at];
            continue;
        }
        // A '%' needs two more characters, so "%4" at the end is refused.
        if (encoded.size() - at < 3) {
            return false;
        }
        const int high = hexValue(encoded[at + 1]);
        const int low = hexValue(encoded[at + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        // For "%41", high is 4 and low is 1, giving the byte 65; at += 2 skips the two digits and
        // the loop's step moves past them.
        name += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return true;
}

}  // namespace

std::string trackLinkValue(const TrackFile& track) {
    std::string value = std::to_string(trackLinkVersion) + ".";
    // -1 while no first tile of a pair is waiting; 256 tiles is an even count, so nothing is left
    // over after the loops.
    int pending = -1;
    // Rows run from 15 down because row 0 is the bottom of the map and the link lists the north
    // first.
    for (int row = trackMapSize - 1; row >= 0; --row) {
        for (int column = 0; column < trackMapSize; ++column) {
            const int code = kindCode(track.map.tiles[row][column]);
            if (pending < 0) {
                pending = code;
            } else {
                // The largest pair, 6 * 7 + 6 = 48, lies inside the 64-character alphabet.
                value += alphabet[pending * kindCount + code];
                pending = -1;
            }
        }
    }
    const TrackStart& start = track.map.start;
    // This is the start tile's index in the link's north-first order. The built-in start (row 7,
    // column 8, north) gives (15 - 7) * 16 + 8 = 136 and a startCode of 544, written as
    // alphabet[8] then alphabet[32].
    const int place = (trackMapSize - 1 - start.row) * trackMapSize + start.column;
    const int startCode = place * 4 + static_cast<int>(start.direction);
    value += alphabet[startCode / 64];
    value += alphabet[startCode % 64];
    // The prefix, the value and the dot before the name: 7 + 132 + 1 = 140 characters, which
    // leaves 59 for the encoded name under the limit of 199.
    const std::size_t used = fragmentStart.size() + value.size() + 1;
    const std::string name = encodedName(track.name, maxTrackFragmentSize - used);
    if (!name.empty()) {
        value += "." + name;
    }
    return value;
}

bool readTrackLinkValue(std::string_view value, TrackFile& track, std::string& fault) {
    const std::string versionText = std::to_string(trackLinkVersion) + ".";
    // When the value does not begin with "1.", the text before the first dot (or the whole value,
    // when there is no dot) is reported as a version only if it is 1 to 8 digits.
    if (value.substr(0, versionText.size()) != versionText) {
        const std::size_t dot = value.find('.');
        const std::string_view version = value.substr(0, dot);
        fault = version.empty() || version.size() > 8 ||
                        version.find_first_not_of("0123456789") != std::string_view::npos
                    ? "the link holds no track format version"
                    : "the link's track is of format version " + std::string(version) +
                          "; this program reads version " + std::to_string(trackLinkVersion);
        return false;
    }
    value.remove_prefix(versionText.size());
    const std::size_t nameDot = value.find('.');
    const std::string_view code = value.substr(0, nameDot);
    // The alphabet has no dot, so a well-formed code ends at the dot before the name.
    if (code.size() != tileCharacters + 2) {
        fault = "the link's track is cut short or too long (" + std::to_string(code.size()) +
                " characters where there should be " + std::to_string(tileCharacters + 2) + ")";
        return false;
    }
    // The map as the lines of a file, so that it is checked as a file is.
    std::string text;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const int pair = digit(code[at]);
        // Each of the 128 tile characters must stand for a pair below 49; the 2 start characters
        // may be any of the 64.
        if (pair < 0 || (at < tileCharacters && pair >= kindCount * kindCount)) {
            fault = "the link's track has a character it cannot hold at " + std::to_string(at + 1) +
                    " (" + std::string(1, code[at]) + ")";
            return false;
        }
        if (at < tileCharacters) {
            for (const int kind : {pair / kindCount, pair % kindCount}) {
                text += kind == 0 ? '.' : tileKinds[kind];
                // Each line holds 16 tiles and a '\n', 17 characters in all. After 16 tiles the
                // size is 16, and after 32 it is 33; both are 16 more than a multiple of 17.
                if (text.size() % (trackMapSize + 1) == trackMapSize) {
                    text += '\n';
                }
            }
        }
    }
    // startCode can reach 63 * 64 + 63 = 4095, so place can reach 1023 and has to be checked
    // against the 256 tiles.
    const int startCode = digit(code[tileCharacters]) * 64 + digit(code[tileCharacters + 1]);
    const int place = startCode / 4;
    if (place >= trackMapSize * trackMapSize) {
        fault = "the link's start lies off the map";
        return false;
    }
    // place counts tiles north-first, as the text does, so its row times 17 plus its column finds
    // the tile's character.
    const std::size_t startAt =
        static_cast<std::size_t>(place / trackMapSize) * (trackMapSize + 1) +
        static_cast<std::size_t>(place % trackMapSize);
    const char marks[] = {'^', '>', 'v', '<'};
    // Directions 0 and 2 (north, south) need a '|', and 1 and 3 (east, west) need a '-'; marks
    // lists the start characters in StartDirection's order.
    const char expected = startCode % 4 % 2 == 0 ? '|' : '-';
    if (text[startAt] != expected) {
        fault = "the link's start is not on a straight along its direction";
        return false;
    }
    text[startAt] = marks[startCode % 4];

    // Reading into a local leaves `track` untouched on every failure.
    TrackFile read;
    TrackFault mapFault;
    if (!readTrack(text, read, mapFault)) {
        fault = "the link's track, row " + std::to_string(mapFault.line) + ", column " +
                std::to_string(mapFault.column) + ": " + mapFault.what;
        return false;
    }
    if (nameDot != std::string_view::npos) {
        std::string name;
        TrackFile named;
        TrackFault nameFault;
        // The name goes through the reader too: UTF-8, no control characters, no line end.
        if (!decodeName(value.substr(nameDot + 1), name) ||
            name.find_first_of("\r\n") != std::string::npos ||
            !readTrack("# name: " + name + "\n" + text, named, nameFault)) {
            fault = "the link's track name is not readable text";
            return false;
        }
        // Only the name that readTrack took from the comment line is kept.
        read.name = named.name;
    }
    track = read;
    return true;
}
