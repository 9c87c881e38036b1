/*
 * Reads and writes the text form of a track. readTrack runs a fresh Reader over the text,
 * splitting off each line and checking it as UTF-8 without control bytes. A line is then taken
 * either as a comment, which before the map may give the name or about, or as one map row,
 * northernmost first. After the rows it requires a start mark and a sound road from checkRoad, and
 * only then hands the result out. writeTrack emits the same form.
 */
#include "track/track_file.h"

#include "track/hex_byte.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The next character of a line as a code point, or -1 for bytes that are not UTF-8
// (truncated, overlong, a surrogate, past U+10FFFF). `length` is its length in bytes.
long decodeUtf8(std::string_view line, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) {
        length = 1;
        return static_cast<long>(lead);
    }
    long code;
    long least;
    // C0 and C1 are left out because any two-byte form they begin is overlong. F5 and above would
    // start code points past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return -1;
    }
    if (line.size() - at < length) {
        return -1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            return -1;
        }
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        code = (code << 6) | static_cast<long>(next & 0x3F);
    }
    // least rejects overlong forms, such as E0 80 80 for zero. The range test rejects surrogates.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return -1;
    }
    return code;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The value of a "# key: value" comment, trimmed, when the comment has that key.
bool commentValue(std::string_view line, std::string_view key, std::string& value) {
    // The search starts after the '#'. The key must follow the blanks directly and be followed at
    // once by ':'. "#  name:  Loop  " gives "Loop". Nothing after the colon gives an empty value
    // and still returns true.
    std::size_t at = line.find_first_not_of(" \t", 1);
    if (at == std::string_view::npos || line.substr(at, key.size()) != key ||
        line.substr(at + key.size(), 1) != ":") {
        return false;
    }
    const std::size_t first = line.find_first_not_of(" \t", at + key.size() + 1);
    if (first == std::string_view::npos) {
        value.clear();
    } else {
        const std::size_t last = line.find_last_not_of(" \t");
        value = std::string(line.substr(first, last - first + 1));
    }
    return true;
}

std::string shown(std::string_view character) {
    if (character == "\t") {
        return "a tab";
    }
    return "'" + std::string(character) + "'";
}

struct StartMark {
    char mark;
    char tile;
    StartDirection direction;
};
constexpr StartMark startMarks[] = {{'^', '|', StartDirection::north},
                                    {'v', '|', StartDirection::south},
                                    {'>', '-', StartDirection::east},
                                    {'<', '-', StartDirection::west}};

class Reader {
  public:
    bool read(std::string_view text, TrackFile& track, TrackFault& fault);

  private:
    bool fail(int line, int column, std::string what) {
        fault = {line, column, std::move(what)};
        return false;
    }
    bool readText(std::string_view line, int number);
    bool readMapLine(std::string_view line, int number);

    // The map, name and about are built here and reach the caller only when the whole file is
    // good.
    TrackFile result;
    TrackFault fault;
    int mapLines = 0;
    int lineOfRow[trackMapSize] = {};
    // 0 means no start yet, since file lines count from 1.
    int startLine = 0;
    int startColumn = 0;
};

// The line's characters are UTF-8 and none is a control character (a tab is allowed).
bool Reader::readText(std::string_view line, int number) {
    // column counts characters, not bytes: a two-byte character advances it by one.
    int column = 1;
    for (std::size_t at = 0; at < line.size(); ++column) {
        std::size_t length = 0;
        const long code = decodeUtf8(line, at, length);
        if (code < 0) {
            return fail(number, column,
                        "the byte 0x" + hexByte(static_cast<unsigned char>(line[at])) +
                            " is not UTF-8 text");
        }
        // A tab is the only control character let through. 0x7F is refused along with the range
        // below 0x20.
        if ((code < 0x20 && code != '\t') || code == 0x7F) {
            return fail(number, column,
                        "a control byte 0x" + hexByte(static_cast<unsigned char>(code)) +
                            ": this is not a text file");
        }
        at += length;
    }
    return true;
}

bool Reader::readMapLine(std::string_view line, int number) {
    if (mapLines == trackMapSize) {
        if (isBlank(line)) {
            return true;
        }
        return fail(number, 1, "a 17th map line: the map has 16");
    }
    // The first map line is the top row, since row numbers grow northward.
    const int row = trackMapSize - 1 - mapLines;
    lineOfRow[row] = number;
    ++mapLines;
    int column = 0;
    for (std::size_t at = 0; at < line.size(); ++column) {
        std::size_t length = 0;
        decodeUtf8(line, at, length);  // the line is known to be UTF-8
        const std::string_view character = line.substr(at, length);
        at += length;
        // This is checked after the character is taken, so the fault points at the first character
        // past the 16th.
        if (column == trackMapSize) {
            return fail(number, column + 1, "the line is longer than 16 tiles");
        }
        // A multi-byte character becomes '\0', which matches no tile or mark. The fault shows it
        // whole.
        const char c = length == 1 ? character[0] : '\0';
        char& tile = result.map.tiles[row][column];
        if (c == '.' || c == ' ') {
            tile = ' ';
        } else if (tileJoins(c) != 0) {
            tile = c;
        } else {
            const StartMark* mark = nullptr;
            for (const StartMark& candidate : startMarks) {
                if (candidate.mark == c) {
                    mark = &candidate;
                }
            }
            if (mark == nullptr) {
                return fail(number, column + 1,
                            shown(character) +
                                " is no tile (tiles: - | r l R L, empty: . or "
                                "space, start: ^ v > <)");
            }
            // Only the first start mark is kept. A second is a fault naming where the first is.
            if (startLine != 0) {
                return fail(number, column + 1,
                            "a second start (the first is at line " + std::to_string(startLine) +
                                ", column " + std::to_string(startColumn) + ")");
            }
            startLine = number;
            startColumn = column + 1;
            // The start's tile becomes the straight its mark stands on: '|' for ^ and v, '-' for >
            // and <.
            tile = mark->tile;
            result.map.start = {row, column, mark->direction};
        }
    }
    // A short line is padded with empty tiles, so an empty non-comment line is a row of empty
    // tiles.
    for (; column < trackMapSize; ++column) {
        result.map.tiles[row][column] = ' ';
    }
    return true;
}

bool Reader::read(std::string_view text, TrackFile& track, TrackFault& outFault) {
    if (text.size() > maxTrackFileSize) {
        outFault = {0, 0, "the file is larger than 64 KB"};
        return false;
    }
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) {
        text.remove_prefix(byteOrderMark.size());
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        outFault = {0, 0, "the file is empty"};
        return false;
    }
    bool good = true;
    int number = 0;
    std::size_t lineStart = 0;
    // Lines end at '\n', and a trailing '\r' is dropped, so CRLF files read the same. A final line
    // end starts no extra line.
    while (good && lineStart < text.size()) {
        ++number;
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        good = readText(line, number);
        // A line whose first byte is '#' is a comment wherever it falls and never counts as a map
        // line. Only comments before the first map line can set the name or about, and only the
        // first of each is kept.
        if (good && !line.empty() && line[0] == '#') {
            if (mapLines == 0) {
                std::string value;
                if (result.name.empty() && commentValue(line, "name", value)) {
                    result.name = value;
                } else if (result.about.empty() && commentValue(line, "about", value)) {
                    result.about = value;
                }
            }
        } else if (good) {
            good = readMapLine(line, number);
        }
    }
    if (good && mapLines < trackMapSize) {
        // The fault points at the line after the last one read, column 1.
        good = fail(number + 1, 1,
                    "the map ends after " + std::to_string(mapLines) +
                        (mapLines == 1 ? " line" : " lines") + "; it needs 16");
    }
    if (good && startLine == 0) {
        good = fail(0, 0, "no start: mark it on a straight with ^ v > or <");
    }
    if (good) {
        // checkRoad fills the member fault, so it reaches the caller through the copy below like
        // every fault raised by fail.
        good = checkRoad(result.map, lineOfRow, fault);
    }
    if (!good) {
        outFault = fault;
        return false;
    }
    // track is written only here, so on any fault the caller's TrackFile is left as it was.
    track = result;
    return true;
}

char startMarkOf(StartDirection direction) {
    for (const StartMark& mark : startMarks) {
        if (mark.direction == direction) {
            return mark.mark;
        }
    }
    return '^';
}

}  // namespace

bool readTrack(std::string_view text, TrackFile& track, TrackFault& fault) {
    Reader reader;
    return reader.read(text, track, fault);
}

std::string writeTrack(const TrackFile& track) {
    std::string text;
    if (!track.name.empty()) {
        text += "# name: " + track.name + "\n";
    }
    if (!track.about.empty()) {
        text += "# about: " + track.about + "\n";
    }
    // Rows go out northernmost first, as readTrack reads them. The start's tile is replaced by its
    // mark, and every non-road tile is written as '.'.
    for (int row = trackMapSize - 1; row >= 0; --row) {
        for (int column = 0; column < trackMapSize; ++column) {
            const char tile = track.map.tiles[row][column];
            if (row == track.map.start.row && column == track.map.start.column) {
                text += startMarkOf(track.map.start.direction);
            } else {
                text += tileJoins(tile) != 0 ? tile : '.';
            }
        }
        text += '\n';
    }
    return text;
}
