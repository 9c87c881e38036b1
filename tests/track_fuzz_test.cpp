// Random and mutated track files and links, read and checked: no crash and no read past an
// end (the sanitizer build runs the full million, each input in a buffer of its exact size);
// what is accepted writes back to the same track, and its walls hold a random-key drive.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/embedded/track_texts.h"
#include "support/random_drive.h"
#include "track/track_file.h"
#include "track/track_link.h"

namespace {

#ifdef DRIVE_FUZZ_SHORT
constexpr long fileCount = 100000;
constexpr long linkCount = 20000;
#else
constexpr long fileCount = 1000000;
constexpr long linkCount = 200000;
#endif
constexpr long framesPerAcceptedMap = 400;

// Each pick takes one of the 15 characters; sizeof minus one leaves out the terminating null. '.'
// appears twice, so it is drawn twice as often as any other character.
const char tileAlphabet[] = "-|rlRL.. ^v<>\n#";

class Inputs {
  public:
    // The fixed seed gives the same input sequence on every run, so the input index in a failure
    // message finds that input again.
    Inputs() : random(20261213) {
        for (std::size_t i = 0; i < embeddedTrackCount; ++i) {
            seeds.emplace_back(reinterpret_cast<const char*>(embeddedTracks[i].bytes),
                               embeddedTracks[i].size);
        }
    }

    std::string next() {
        // Sound loops are few: each new one is driven.
        const unsigned kind = random() % 100;
        if (kind < 30) {
            return randomBytes();
        }
        if (kind < 50) {
            return randomMap();
        }
        if (kind == 50) {
            return randomLoop();
        }
        return mutated(seeds[random() % seeds.size()]);
    }

    std::string mutated(std::string text) {
        // One to six edits are applied in turn, and each works on the text left by the edits
        // before it.
        const int mutations = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < mutations; ++i) {
            // On empty text the place is 0. The byte replacements then do nothing, while the
            // insertions and the erase are still valid at 0.
            const std::size_t at = text.empty() ? 0 : random() % text.size();
            switch (random() % 7) {
                case 0:  // a random byte
                    if (!text.empty()) {
                        text[at] = static_cast<char>(random() % 256);
                    }
                    break;
                case 1:  // a tile character
                    if (!text.empty()) {
                        text[at] = tileAlphabet[random() % (sizeof tileAlphabet - 1)];
                    }
                    break;
                case 2:
                    text.insert(at, 1, tileAlphabet[random() % (sizeof tileAlphabet - 1)]);
                    break;
                case 3:
                    // Up to four bytes go; erase stops at the end of the text.
                    text.erase(at, 1 + random() % 4);
                    break;
                case 4:  // a line doubled
                    // When a newline follows the place, the copy runs up to and including that
                    // newline, so the rest of that line appears twice.
                    text.insert(at, text.substr(at, text.find('\n', at) - at + 1));
                    break;
                case 5:
                    // The place is below the size, so this always cuts the text short. At place 0
                    // it empties the text.
                    text.resize(at);
                    break;
                default:  // CRLF or a multi-byte character
                    text.insert(at, random() % 2 ? "\r" : "\xC3\xA9");
                    break;
            }
        }
        return text;
    }

    std::mt19937 random;

  private:
    std::string randomBytes() {
        // The length is 0 to 399. Each byte is a tile character two times in three and any byte
        // value otherwise.
        std::string text(random() % 400, '\0');
        for (char& c : text) {
            c = random() % 3 ? tileAlphabet[random() % (sizeof tileAlphabet - 1)]
                             : static_cast<char>(random() % 256);
        }
        return text;
    }

    // Sixteen lines of road tiles and empties, sometimes with a start: deep into the check.
    std::string randomMap() {
        std::string text;
        // Each cell is '.' with chance empties/8. When empties is 0, every cell is road.
        const int empties = static_cast<int>(random() % 8);
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                text +=
                    random() % 8 < static_cast<unsigned>(empties) ? '.' : "-|rlRL"[random() % 6];
            }
            text += '\n';
        }
        // Half of the maps get one start arrow, overwriting a random byte of the 272.
        if (random() % 2) {
            text[random() % text.size()] = "^v<>"[random() % 4];
        }
        return text;
    }

    // A sound loop of random size and place: a rectangle, its corners cut by staircases of
    // random length, the start somewhere on a straight side.
    std::string randomLoop() {
        const int cut = static_cast<int>(random() % 4);
        // The cut corners take 2*cut of the width and the sides keep at least two cells, so the
        // width runs from 2*cut+2 to 16. For example, with cut 3 it is 8 plus 0 to 8.
        const int width = 2 * cut + 2 + static_cast<int>(random() % (15 - 2 * cut));
        const int height = 2 * cut + 2 + static_cast<int>(random() % (15 - 2 * cut));
        // The offsets keep the whole rectangle inside the 16 by 16 grid.
        const int left = static_cast<int>(random() % (17 - width));
        const int top = static_cast<int>(random() % (17 - height));
        std::vector<std::string> lines(16, std::string(16, '.'));
        // Walk the loop clockwise as moves, from the top side's first straight.
        std::string moves;
        // East moves total (width-1-2*cut) plus cut from "SE" plus cut from "EN", which is
        // width-1. North and south balance in the same way, so the walk ends where it began.
        const auto run = [&](char move, int count) { moves.append(count, move); };
        run('E', width - 1 - 2 * cut);
        for (int i = 0; i < cut; ++i) moves += "SE";
        run('S', height - 1 - 2 * cut);
        for (int i = 0; i < cut; ++i) moves += "WS";
        run('W', width - 1 - 2 * cut);
        for (int i = 0; i < cut; ++i) moves += "NW";
        run('N', height - 1 - 2 * cut);
        for (int i = 0; i < cut; ++i) moves += "EN";
        int row = top;
        int column = left + cut;
        const auto opposite = [](char move) {
            return move == 'N' ? 'S' : move == 'S' ? 'N' : move == 'E' ? 'W' : 'E';
        };
        // The two joins are sorted first, so their order does not matter. Any pair not named here,
        // which is "SW", gives 'L'.
        const auto tileOf = [](char a, char b) {
            const std::string joins = a < b ? std::string{a, b} : std::string{b, a};
            return joins == "EW"   ? '-'
                   : joins == "NS" ? '|'
                   : joins == "EN" ? 'r'
                   : joins == "NW" ? 'l'
                   : joins == "ES" ? 'R'
                                   : 'L';
        };
        std::vector<int> straights;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            row += moves[i] == 'S' ? 1 : moves[i] == 'N' ? -1 : 0;
            column += moves[i] == 'E' ? 1 : moves[i] == 'W' ? -1 : 0;
            // The last move wraps to the first, so the final tile joins back to the starting
            // straight.
            const char out = moves[(i + 1) % moves.size()];
            // A tile joins the side it was entered from (opposite the move) and the side of the
            // next move.
            const char tile = tileOf(opposite(moves[i]), out);
            lines[row][column] = tile;
            if (tile == '-' || tile == '|') {
                // The cell is packed as row*16+column and unpacked again below with /16 and %16.
                straights.push_back(row * 16 + column);
            }
        }
        // With cut 0 and a 2 by 2 rectangle, the moves are E, S, W, N: four corners and no
        // straight, so a plain random map is returned instead.
        if (straights.empty()) {
            return randomMap();
        }
        const int start = straights[random() % straights.size()];
        char& tile = lines[start / 16][start % 16];
        // A horizontal straight gets '>' or '<', and a vertical one gets '^' or 'v'.
        tile = tile == '-' ? (random() % 2 ? '>' : '<') : (random() % 2 ? '^' : 'v');
        std::string text = "# name: loop\n";
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }

    std::vector<std::string> seeds;
};

// Read from a buffer of exactly its size, so a read past the end is the sanitizer's to see.
template <typename Read>
bool readExact(const std::string& text, Read read) {
    // Empty text still gets a one-byte allocation, but the view keeps length 0.
    std::unique_ptr<char[]> buffer(new char[text.size() + (text.empty() ? 1 : 0)]);
    std::copy(text.begin(), text.end(), buffer.get());
    return read(std::string_view(buffer.get(), text.size()));
}

TEST(TrackFuzz, ReaderAndCheckTakeAnyFile) {
    Inputs inputs;
    std::set<std::string> drivenMaps;
    long accepted = 0;
    for (long i = 0; i < fileCount; ++i) {
        const std::string text = inputs.next();
        TrackFile track;
        TrackFault fault;
        if (!readExact(text,
                       [&](std::string_view view) { return readTrack(view, track, fault); })) {
            // A rejection must come with a message and a line that is not negative.
            ASSERT_FALSE(fault.what.empty()) << "input " << i;
            ASSERT_GE(fault.line, 0);
            continue;
        }
        ++accepted;
        // Written and read again: the same track.
        TrackFile again;
        ASSERT_TRUE(readTrack(writeTrack(track), again, fault)) << describeFault(fault);
        ASSERT_EQ(writeTrack(again), writeTrack(track)) << "input " << i;
        // Only the map is written here, with the other fields empty. Tracks that differ only
        // outside the map share one entry and are driven once, seeded by the input index.
        const std::string layout = writeTrack(TrackFile{{}, {}, track.map});
        if (drivenMaps.insert(layout).second) {
            const RandomDriveResult drive =
                randomKeyDrive(track.map, static_cast<std::uint32_t>(i), framesPerAcceptedMap);
            ASSERT_EQ(drive.wallMoves, 0) << layout;
            ASSERT_EQ(drive.offFloorFrames, 0) << layout;
        }
    }
    std::printf("%ld files, %ld accepted, %zu different tracks driven\n", fileCount, accepted,
                drivenMaps.size());
    // The number of different maps driven must exceed fileCount/200: 5000 in the full run and 500
    // in the short one.
    EXPECT_GT(drivenMaps.size(), static_cast<std::size_t>(fileCount / 200));
}

TEST(TrackFuzz, LinksTakeAnyValue) {
    Inputs inputs;
    std::vector<std::string> links;
    for (std::size_t i = 0; i < embeddedTrackCount; ++i) {
        TrackFile track;
        TrackFault fault;
        // Every embedded track must read. Its link value then becomes a seed for mutation.
        ASSERT_TRUE(readTrack(std::string(reinterpret_cast<const char*>(embeddedTracks[i].bytes),
                                          embeddedTracks[i].size),
                              track, fault));
        links.push_back(trackLinkValue(track));
    }
    long accepted = 0;
    for (long i = 0; i < linkCount; ++i) {
        const std::string value = inputs.mutated(links[inputs.random() % links.size()]);
        TrackFile track;
        std::string fault;
        if (readExact(value, [&](std::string_view view) {
                return readTrackLinkValue(view, track, fault);
            })) {
            ++accepted;
            TrackFile again;
            // An accepted link, encoded again, must read back without a fault.
            ASSERT_TRUE(readTrackLinkValue(trackLinkValue(track), again, fault)) << fault;
        } else {
            // A rejected link must leave a message.
            ASSERT_FALSE(fault.empty());
        }
    }
    std::printf("%ld links, %ld accepted\n", linkCount, accepted);
}

}  // namespace
