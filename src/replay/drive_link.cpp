/*
 * Turns a shared drive (track, seed, program version, held keys per tick, block lengths, state
 * hashes) into the text of a drive link and reads it back. To write, encodeBody packs the body,
 * and sealedDriveLinkValue puts its length in front and an FNV-1a hash of both behind. framed then
 * cuts that into 94-byte pieces, each with a 2-byte check, and it is written in base 64 after the
 * version and a dot. Reading undoes these steps in reverse and stops at the first fault with a
 * character position counted from 1. It then demands that the drive writes back to the very same
 * characters.
 */
#include "replay/drive_link.h"

#include <algorithm>
#include <cctype>

#include "common/fnv_hash.h"
#include "replay/base64url.h"

namespace {

// 94 data bytes and 2 check bytes make 96, a multiple of 3, so each piece is exactly 128
// characters and no base 64 group spans two pieces.
constexpr std::size_t pieceData = 94;
constexpr std::size_t pieceSize = pieceData + 2;  // 128 characters
// A tile's code is its index here. Packed form stores two codes in one byte as first * 7 + second,
// so at most 6 * 7 + 6 = 48.
constexpr char tileKinds[] = " -|rlRL";
constexpr int kindCount = 7;
constexpr std::size_t maxNameSize = 32;
constexpr std::size_t programVersionSize = 16;

// The first body byte: the track given by a built-in map's name, by its tiles two to a byte, or by
// its tiles one to a byte.
enum TrackForm : std::uint8_t { builtInForm = 0, packedForm = 1, rawForm = 2 };

std::uint64_t fnv1a(const std::uint8_t* bytes, std::size_t size) {
    FnvHash hash;
    hash.addBytes(bytes, size);
    return hash.value;
}

// The index is hashed after the bytes, so a whole piece moved to another place fails its check.
// The 64-bit hash is folded to 16 bits by XOR of its four quarters.
std::uint16_t pieceCheck(const std::uint8_t* bytes, std::size_t size, std::size_t index) {
    FnvHash hash;
    hash.addBytes(bytes, size);
    hash.add(static_cast<std::uint32_t>(index));
    const std::uint64_t h = hash.value;
    return static_cast<std::uint16_t>(h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48));
}

int kindCode(char tile) {
    for (int code = 0; code < kindCount; ++code) {
        if (tileKinds[code] == tile) {
            return code;
        }
    }
    return -1;
}

bool packable(const TrackMap& map) {
    for (const auto& row : map.tiles) {
        for (const char tile : row) {
            if (kindCode(tile) < 0) {
                return false;
            }
        }
    }
    return true;
}

bool sameMap(const TrackMap& a, const TrackMap& b) {
    return a.tiles == b.tiles && a.start.row == b.start.row && a.start.column == b.start.column &&
           a.start.direction == b.start.direction;
}

// Seven bits at a time, low bits first, with the top bit set on every byte but the last: 300 is
// written 0xAC 0x02.
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void putLittle(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Writes bits most significant first into bytes it appends as needed. used counts the bits already
// taken in the last byte, whose unused low bits stay 0.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out(out) {}
    void put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (used == 0) {
                out.push_back(0);
            }
            out.back() =
                static_cast<std::uint8_t>(out.back() | (((value >> i) & 1u) << (7 - used)));
            used = (used + 1) % 8;
        }
    }
    // Elias gamma: n >= 1 as its bit length less one in zeros, then its bits.
    void gamma(std::uint32_t n) {
        // bits becomes the position of n's top bit. For 5 (101) that is 2, so 5 is written 00 then
        // 101, and 1 is the single bit 1. n must be at least 1, as every run length is.
        int bits = 0;
        while ((n >> bits) > 1) {
            ++bits;
        }
        put(0, bits);
        put(n, bits + 1);
    }

  private:
    std::vector<std::uint8_t>& out;
    int used = 0;
};

// The keys' choices: the key sets of earlier runs, the latest first, without the current one.
class RecentKeys {
  public:
    int find(std::uint8_t keys) const {
        const auto at = std::find(recent.begin(), recent.end(), keys);
        return at == recent.end() ? -1 : static_cast<int>(at - recent.begin());
    }
    bool at(int index, std::uint8_t& keys) const {
        if (index < 0 || static_cast<std::size_t>(index) >= recent.size()) {
            return false;
        }
        keys = recent[static_cast<std::size_t>(index)];
        return true;
    }
    // Removes `to` wherever it stands and puts `from` in front: with the list [B, C], from A and
    // to C, it becomes [A, B].
    void change(std::uint8_t from, std::uint8_t to) {
        const auto at = std::find(recent.begin(), recent.end(), to);
        if (at != recent.end()) {
            recent.erase(at);
        }
        recent.insert(recent.begin(), from);
    }

  private:
    std::vector<std::uint8_t> recent;
};

// Lays out the body in this order: form and track, the start unless the track is built in, the
// seed in 4 bytes and a version of at most 16 characters. Then come the tick count and key runs as
// bits, the short blocks, every kept hash and the final hash, 8 bytes each.
std::vector<std::uint8_t> encodeBody(const SharedDrive& drive,
                                     const std::vector<NamedTrackMap>& builtIn) {
    std::vector<std::uint8_t> body;
    const TrackMap& map = drive.header.map;
    // Only a built-in map whose name has 1 to 32 characters is written by name; the first such
    // match wins.
    const auto named = std::find_if(builtIn.begin(), builtIn.end(), [&](const NamedTrackMap& t) {
        return sameMap(t.map, map) && !t.id.empty() && t.id.size() <= maxNameSize;
    });
    if (named != builtIn.end()) {
        body.push_back(builtInForm);
        body.push_back(static_cast<std::uint8_t>(named->id.size()));
        body.insert(body.end(), named->id.begin(), named->id.end());
    } else if (packable(map)) {
        body.push_back(packedForm);
        // Each byte joins two tiles of a row, the left one's code times 7 plus the right one's:
        // '-' then 'r' gives 1 * 7 + 3 = 10.
        for (int row = 0; row < trackMapSize; ++row) {
            for (int column = 0; column < trackMapSize; column += 2) {
                body.push_back(
                    static_cast<std::uint8_t>(kindCode(map.tiles[row][column]) * kindCount +
                                              kindCode(map.tiles[row][column + 1])));
            }
        }
    } else {
        body.push_back(rawForm);
        for (const auto& row : map.tiles) {
            for (const char tile : row) {
                body.push_back(static_cast<std::uint8_t>(tile));
            }
        }
    }
    // A built-in track's name brings its start with it; the other forms add row, column and
    // direction.
    if (body[0] != builtInForm) {
        body.push_back(static_cast<std::uint8_t>(map.start.row));
        body.push_back(static_cast<std::uint8_t>(map.start.column));
        body.push_back(static_cast<std::uint8_t>(map.start.direction));
    }
    putLittle(body, drive.header.seed, 4);
    const std::string version = drive.header.programVersion.substr(0, programVersionSize);
    body.push_back(static_cast<std::uint8_t>(version.size()));
    body.insert(body.end(), version.begin(), version.end());

    putVarint(body, drive.keys.size());
    {
        std::vector<std::uint8_t> bits;
        BitWriter writer(bits);
        RecentKeys recent;
        std::size_t at = 0;
        // Each pass takes one run, a stretch of equal key sets that ends where the keys change, so
        // runs next to each other always differ.
        while (at < drive.keys.size()) {
            const std::uint8_t keys = drive.keys[at];
            std::size_t end = at + 1;
            while (end < drive.keys.size() && drive.keys[end] == keys) {
                ++end;
            }
            // The first run has no earlier keys and is written in full. After that, entry 0 of the
            // list (the run before the last) costs the bit 0, entry 1 costs 10, and any other set
            // costs 11 and its 8 bits.
            const int choice = at == 0 ? -1 : recent.find(keys);
            if (choice == 0) {
                writer.put(0, 1);
            } else if (choice == 1) {
                writer.put(2, 2);
            } else {
                writer.put(3, 2);
                writer.put(keys, 8);
            }
            // The run length follows as a gamma code, so a run of 1 tick costs one bit.
            writer.gamma(static_cast<std::uint32_t>(end - at));
            if (at != 0) {
                // The list changes after the choice is written, just as readKeys changes it after
                // reading one, so both sides hold the same list at every run.
                recent.change(drive.keys[at - 1], keys);
            }
            at = end;
        }
        body.insert(body.end(), bits.begin(), bits.end());
    }

    // Blocks shorter than the rule (64, or what is left) says.
    std::vector<std::uint8_t> uneven;
    std::size_t count = 0;
    std::size_t left = drive.keys.size();
    std::size_t whole = 0;
    // Example with blocks of 64 ticks as the rule, 150 ticks and blocks 64, 30, 56. 64 matches; 30
    // is short and is written as 1 whole block before it and the byte 30; 56 matches what is left.
    // So count ends at 1.
    for (const int ticks : drive.blockTicks) {
        const std::size_t rule = std::min<std::size_t>(recordingBlockTicks, left);
        if (static_cast<std::size_t>(ticks) != rule) {
            ++count;
            putVarint(uneven, whole);
            uneven.push_back(static_cast<std::uint8_t>(ticks));
            whole = 0;
        } else {
            ++whole;
        }
        left -= std::min<std::size_t>(left, static_cast<std::size_t>(ticks));
    }
    putVarint(body, count);
    body.insert(body.end(), uneven.begin(), uneven.end());
    for (const std::uint64_t hash : drive.hashes) {
        putLittle(body, hash, 8);
    }
    putLittle(body, drive.finalHash, 8);
    return body;
}

// Cuts data into pieces of 94 bytes, the last maybe shorter, each followed by its 2-byte check,
// low byte first: 109 bytes become 94 + 2 + 15 + 2 = 113.
std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0, index = 0; at < data.size(); at += pieceData, ++index) {
        const std::size_t size = std::min(pieceData, data.size() - at);
        out.insert(out.end(), data.begin() + static_cast<long>(at),
                   data.begin() + static_cast<long>(at + size));
        putLittle(out, pieceCheck(data.data() + at, size, index), 2);
    }
    return out;
}

// The first character of the data byte `offset` (counted from 1 in the value).
std::size_t characterOf(std::size_t offset) {
    // Example: data byte 100 is byte 6 of piece 1, so framed byte 96 + 6 = 102 and base 64
    // character 102 * 4 / 3 = 136 from the data's start. The 2 steps over a one-character version
    // and its dot and the 1 counts from 1, giving 139.
    const std::size_t framedOffset = offset / pieceData * pieceSize + offset % pieceData;
    return 2 + framedOffset * 4 / 3 + 1;
}

// Reads the data a byte at a time; the first thing that cannot be read is its fault.
class DataReader {
  public:
    DataReader(const std::vector<std::uint8_t>& data, DriveLinkError& error)
        : data(data), error(error) {}

    // Only records the error; callers pass its false straight back, so the first fault found is
    // the one reported. An offset past the data is reported at its last byte.
    bool fail(std::size_t offset, std::string what) {
        error = DriveLinkError{characterOf(std::min(offset, data.size() - 1)), std::move(what)};
        return false;
    }
    bool need(std::size_t size, const char* what) {
        return data.size() - at >= size || fail(at, std::string("the data ends inside ") + what);
    }
    bool byte(std::uint8_t& value, const char* what) {
        if (!need(1, what)) {
            return false;
        }
        value = data[at++];
        return true;
    }
    // Bytes are taken from the highest down, so the byte at `at` ends lowest: 0x01 0x02 reads as
    // 0x0201.
    bool little(std::uint64_t& value, int size, const char* what) {
        if (!need(static_cast<std::size_t>(size), what)) {
            return false;
        }
        value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = (value << 8) | data[at + static_cast<std::size_t>(i)];
        }
        at += static_cast<std::size_t>(size);
        return true;
    }
    // At most six bytes (shifts 0 to 35) are read; a seventh is out of range. When byte fails, the
    // error is already set, so plain false is returned. The value must also not exceed most.
    bool varint(std::uint64_t& value, std::uint64_t most, const char* what) {
        const std::size_t start = at;
        value = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t next;
            if (shift > 35 || !byte(next, what)) {
                return shift <= 35 ? false : fail(start, std::string(what) + " is out of range");
            }
            value |= static_cast<std::uint64_t>(next & 0x7F) << shift;
            if ((next & 0x80) == 0) {
                break;
            }
        }
        return value <= most ||
               fail(start, std::string(what) + " is out of range (" + std::to_string(value) + ")");
    }
    // One bit of the keys' runs, most significant first.
    bool bit(std::uint32_t& value) {
        // A new byte is fetched only when the last one is used up; bitUsed counts the bits already
        // taken from current.
        if (bitUsed == 0) {
            if (!need(1, "the keys")) {
                return false;
            }
            current = data[at++];
        }
        value = (current >> (7 - bitUsed)) & 1u;
        bitUsed = (bitUsed + 1) % 8;
        return true;
    }
    bool bits(std::uint32_t& value, int count) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            std::uint32_t one;
            if (!bit(one)) {
                return false;
            }
            value = (value << 1) | one;
        }
        return true;
    }
    // Counts zeros up to the first 1, then reads that many bits below it: 00101 is 2 zeros, then
    // 01, giving 4 | 1 = 5. More than 30 zeros would not fit the 32-bit value.
    bool gamma(std::uint32_t& value) {
        int zeros = 0;
        std::uint32_t one = 0;
        while (true) {
            if (!bit(one)) {
                return false;
            }
            if (one != 0) {
                break;
            }
            if (++zeros > 30) {
                return fail(at - 1, "a run of keys is out of range");
            }
        }
        std::uint32_t rest;
        if (!bits(rest, zeros)) {
            return false;
        }
        value = (1u << zeros) | rest;
        return true;
    }
    // Drops the unused bits of the last keys byte, so what follows starts on the next byte.
    void endBits() { bitUsed = 0; }

    const std::vector<std::uint8_t>& data;
    DriveLinkError& error;
    std::size_t at = 0;

  private:
    std::uint8_t current = 0;
    int bitUsed = 0;
};

bool readTrack(DataReader& in, const std::vector<NamedTrackMap>& builtIn, TrackMap& map) {
    const std::size_t formAt = in.at;
    std::uint8_t form;
    if (!in.byte(form, "the track")) {
        return false;
    }
    if (form == builtInForm) {
        std::uint8_t size;
        if (!in.byte(size, "the track's name") || !in.need(size, "the track's name")) {
            return false;
        }
        const std::string id(in.data.begin() + static_cast<long>(in.at),
                             in.data.begin() + static_cast<long>(in.at + size));
        const auto named = std::find_if(builtIn.begin(), builtIn.end(),
                                        [&](const NamedTrackMap& t) { return t.id == id; });
        if (named == builtIn.end()) {
            std::string shown;
            for (const char c : id) {
                shown += c >= 0x20 && c < 0x7F ? c : '?';
            }
            return in.fail(in.at, "a track this program does not have (\"" + shown + "\")");
        }
        map = named->map;
        in.at += size;
        return true;
    }
    if (form != packedForm && form != rawForm) {
        return in.fail(
            formAt, "a track of a kind this program does not know (" + std::to_string(form) + ")");
    }
    const std::size_t tileBytes =
        form == packedForm ? trackMapSize * trackMapSize / 2 : trackMapSize * trackMapSize;
    // The tiles and the 3 start bytes are checked together, so start below is read without another
    // need.
    if (!in.need(tileBytes + 3, "the track")) {
        return false;
    }
    for (std::size_t i = 0; i < tileBytes; ++i) {
        const std::uint8_t byte = in.data[in.at + i];
        const bool fits =
            form == packedForm ? byte < kindCount * kindCount : byte >= 0x20 && byte < 0x7F;
        if (!fits) {
            return in.fail(in.at + i,
                           "the track cannot be built: a tile is byte " + std::to_string(byte));
        }
        if (form == packedForm) {
            // Eight packed bytes make a row, each byte two tiles: byte 10 gives '-' (10 / 7 = 1)
            // and 'r' (10 % 7 = 3).
            map.tiles[i / 8][i % 8 * 2] = tileKinds[byte / kindCount];
            map.tiles[i / 8][i % 8 * 2 + 1] = tileKinds[byte % kindCount];
        } else {
            map.tiles[i / trackMapSize][i % trackMapSize] = static_cast<char>(byte);
        }
    }
    in.at += tileBytes;
    const std::uint8_t* start = in.data.data() + in.at;
    if (start[0] >= trackMapSize || start[1] >= trackMapSize) {
        return in.fail(in.at + (start[0] >= trackMapSize ? 0 : 1),
                       "the track cannot be built: its start lies off the map");
    }
    if (start[2] > static_cast<std::uint8_t>(StartDirection::west)) {
        return in.fail(in.at + 2, "the track cannot be built: its start faces no direction");
    }
    map.start.row = start[0];
    map.start.column = start[1];
    map.start.direction = static_cast<StartDirection>(start[2]);
    in.at += 3;
    return true;
}

bool readKeys(DataReader& in, std::size_t ticks, std::vector<std::uint8_t>& keys) {
    RecentKeys recent;
    keys.clear();
    keys.reserve(ticks);
    while (keys.size() < ticks) {
        const std::size_t runAt = in.at;
        std::uint32_t first;
        std::uint32_t second = 1;
        if (!in.bits(first, 1) || (first == 1 && !in.bits(second, 1))) {
            return false;
        }
        // 0: the keys of the run before the last; 10: the run before that; 11: any, in 8 bits.
        const int choice = first == 0 ? 0 : second == 0 ? 1 : -1;
        std::uint8_t held;
        if (choice < 0) {
            std::uint32_t value;
            if (!in.bits(value, 8)) {
                return false;
            }
            held = static_cast<std::uint8_t>(value);
        } else if (keys.empty() || !recent.at(choice, held)) {
            return in.fail(runAt, "a run of keys names keys held before when there were none");
        }
        std::uint32_t count;
        if (!in.gamma(count)) {
            return false;
        }
        // A run may fill the ticks exactly but not pass them. gamma gives at least 1, so each pass
        // adds keys and the loop ends.
        if (count > ticks - keys.size()) {
            return in.fail(runAt,
                           "the keys run past the drive's " + std::to_string(ticks) + " ticks");
        }
        if (!keys.empty()) {
            recent.change(keys.back(), held);
        }
        keys.insert(keys.end(), count, held);
    }
    in.endBits();
    return true;
}

// Reads the unframed data in the writer's order and must leave exactly the 8 bytes of the link's
// own hash.
bool readData(const std::vector<std::uint8_t>& data, const std::vector<NamedTrackMap>& builtIn,
              SharedDrive& drive, DriveLinkError& error) {
    DataReader in(data, error);
    std::uint64_t size;
    if (!in.varint(size, data.size(), "the data's length") ||
        !readTrack(in, builtIn, drive.header.map)) {
        return false;
    }
    std::uint64_t seed;
    std::uint8_t versionSize;
    if (!in.little(seed, 4, "the random seed") || !in.byte(versionSize, "the program version")) {
        return false;
    }
    if (versionSize > programVersionSize) {
        return in.fail(in.at - 1, "a program version of " + std::to_string(versionSize) +
                                      " characters (at most 16)");
    }
    if (!in.need(versionSize, "the program version")) {
        return false;
    }
    for (std::size_t i = 0; i < versionSize; ++i) {
        const std::uint8_t c = data[in.at + i];
        if (c < 0x20 || c >= 0x7F) {
            return in.fail(in.at + i, "the program version is not plain text");
        }
        drive.header.programVersion += static_cast<char>(c);
    }
    in.at += versionSize;
    drive.header.seed = static_cast<std::uint32_t>(seed);

    // Every 16 blocks keep a hash of 8 bytes, so what is left of the data bounds the ticks
    // before any is held.
    const std::uint64_t mostTicks =
        ((data.size() - in.at) / 8 + 1) * driveLinkHashEvery * recordingBlockTicks;
    std::uint64_t ticks;
    // readKeys reserves this many entries, so the bound keeps that reserve to what the remaining
    // data could cover. With 100 bytes left it is (12 + 1) * driveLinkHashEvery *
    // recordingBlockTicks.
    if (!in.varint(ticks, mostTicks, "the number of ticks") ||
        !readKeys(in, static_cast<std::size_t>(ticks), drive.keys)) {
        return false;
    }

    std::uint64_t uneven;
    // Each short block takes at least 2 bytes, so the bytes left bound their count.
    if (!in.varint(uneven, data.size() - in.at, "the number of short blocks")) {
        return false;
    }
    std::size_t left = drive.keys.size();
    // Appends up to count blocks of min(recordingBlockTicks, left) ticks and stops once no ticks
    // are left. wholeBlocks(left) at the end fills the rest, since left is at least the number of
    // blocks it needs.
    auto wholeBlocks = [&](std::uint64_t count) {
        for (std::uint64_t i = 0; i < count && left > 0; ++i) {
            const std::size_t ticks = std::min<std::size_t>(recordingBlockTicks, left);
            drive.blockTicks.push_back(static_cast<int>(ticks));
            left -= ticks;
        }
    };
    for (std::uint64_t i = 0; i < uneven; ++i) {
        const std::size_t entryAt = in.at;
        std::uint64_t before;
        std::uint8_t ticks;
        if (!in.varint(before, left / recordingBlockTicks, "the blocks before a short one") ||
            !in.byte(ticks, "a short block")) {
            return false;
        }
        wholeBlocks(before);
        // A short block must be non-empty and shorter than the rule allows at that point; one
        // equal to the rule would have been written as a whole block.
        if (ticks < 1 || ticks >= std::min<std::size_t>(recordingBlockTicks, left)) {
            return in.fail(entryAt, "a short block of " + std::to_string(ticks) + " ticks where " +
                                        std::to_string(left) + " are left");
        }
        drive.blockTicks.push_back(ticks);
        left -= ticks;
    }
    wholeBlocks(left);
    // One hash is expected after every driveLinkHashEvery blocks, none for a partial group at the
    // end.
    for (std::size_t block = driveLinkHashEvery; block <= drive.blockTicks.size();
         block += driveLinkHashEvery) {
        std::uint64_t hash;
        if (!in.little(hash, 8, "the state hashes")) {
            return false;
        }
        drive.hashes.push_back(hash);
    }
    const std::size_t finalAt = in.at;
    std::uint64_t finalHash;
    if (!in.little(finalHash, 8, "the final state hash")) {
        return false;
    }
    // The last block's hash, when kept, is the final state too.
    if (!drive.blockTicks.empty() && drive.blockTicks.size() % driveLinkHashEvery == 0 &&
        drive.hashes.back() != finalHash) {
        // The condition needs at least driveLinkHashEvery blocks, so the loop above read at least
        // one hash and back() exists.
        return in.fail(finalAt, "the final state hash differs from the last block's");
    }
    drive.finalHash = finalHash;
    // After the final hash only the 8 bytes of the link's FNV-1a hash, already checked by
    // readDriveLinkValue, may remain.
    if (in.at + 8 != data.size()) {
        return in.fail(in.at, "the data goes on past the drive");
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> driveLinkBody(const SharedDrive& drive,
                                        const std::vector<NamedTrackMap>& builtIn) {
    return encodeBody(drive, builtIn);
}

std::string sealedDriveLinkValue(const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> data;
    // The length counts the body and the 8-byte hash behind it, not itself; the hash covers the
    // length and the body.
    putVarint(data, body.size() + 8);
    data.insert(data.end(), body.begin(), body.end());
    putLittle(data, fnv1a(data.data(), data.size()), 8);
    // Example: a 100-byte body gives length 108 in one byte and 109 bytes of data. Framed that is
    // 113 bytes, or 151 characters after the version and dot.
    return std::to_string(driveLinkVersion) + "." + toBase64Url(framed(data));
}

std::string driveLinkValue(const SharedDrive& drive, const std::vector<NamedTrackMap>& builtIn) {
    return sealedDriveLinkValue(encodeBody(drive, builtIn));
}

// Checks from the outside in: size and version, base 64, each piece's check and the length in the
// first piece, then the whole hash, the fields and last the rewrite. drive is left empty on every
// failure.
bool readDriveLinkValue(std::string_view value, const std::vector<NamedTrackMap>& builtIn,
                        SharedDrive& drive, DriveLinkError& error) {
    drive = SharedDrive{};
    auto fail = [&](std::size_t character, std::string what) {
        error = DriveLinkError{character, std::move(what)};
        return false;
    };
    if (value.empty()) {
        return fail(1, "the link holds no drive (nothing follows #drive=)");
    }
    if (value.size() + driveFragmentStart.size() > maxDriveFragmentSize) {
        return fail(maxDriveFragmentSize - driveFragmentStart.size() + 1,
                    "too long for a drive link (over " + std::to_string(maxDriveFragmentSize) +
                        " characters)");
    }
    const std::size_t dot = value.find('.');
    const std::string_view version = value.substr(0, dot);
    const std::string ours = std::to_string(driveLinkVersion);
    if (version != ours) {
        // A version of up to 8 digits is named in the message; anything else is not taken for a
        // version.
        const bool number = !version.empty() && version.size() <= 8 &&
                            version.find_first_not_of("0123456789") == std::string_view::npos;
        return fail(1, number ? "a drive link of version " + std::string(version) +
                                    "; this program reads version " + ours
                              : "not a drive link's form (it starts with its version and a dot)");
    }
    // Without a dot, the version check above compares the whole value, so this is reached only
    // when the value is exactly the version.
    if (dot == std::string_view::npos) {
        return fail(value.size(), "the link holds no drive after its version");
    }
    const std::size_t first = dot + 1;  // the data's first character, from 0
    std::vector<std::uint8_t> bytes;
    std::size_t badAt = 0;
    if (!fromBase64Url(value.substr(first), bytes, badAt)) {
        const char c = value[first + badAt];
        // A lone last character or leftover bits set are reported at the last character, which is
        // in the alphabet; that case is read as a cut or changed ending.
        const bool last = first + badAt + 1 == value.size();
        std::string shown = c > 0x20 && c < 0x7F ? std::string("'") + c + "'" : "a character";
        return fail(first + badAt + 1,
                    last && (c == '-' || c == '_' || std::isalnum(static_cast<unsigned char>(c)))
                        ? "the link is cut short or has a changed last character"
                        : shown + " that a drive link cannot hold");
    }
    // Each piece covers 128 characters. These give its first and last character, counted from 1,
    // with the last piece ending at the value's end.
    auto pieceFirst = [&](std::size_t piece) { return first + piece * 128 + 1; };
    auto pieceLast = [&](std::size_t piece) {
        return std::min(value.size(), first + piece * 128 + 128);
    };
    auto damaged = [&](std::size_t piece) {
        return fail(pieceFirst(piece), "a changed, missing or extra character in characters " +
                                           std::to_string(pieceFirst(piece)) + " to " +
                                           std::to_string(pieceLast(piece)) +
                                           " (they do not match their check)");
    };
    // Unframed: each piece's check first, the first piece's before the length it holds.
    std::vector<std::uint8_t> data;
    const std::size_t pieces = (bytes.size() + pieceSize - 1) / pieceSize;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        const std::size_t at = piece * pieceSize;
        const std::size_t size = std::min(pieceSize, bytes.size() - at);
        if (size < 3) {
            return fail(value.size(), "the link is cut short");
        }
        const std::uint16_t check =
            static_cast<std::uint16_t>(bytes[at + size - 2] | bytes[at + size - 1] << 8);
        if (check != pieceCheck(bytes.data() + at, size - 2, piece)) {
            if (piece + 1 == pieces) {
                // A link cut short most likely ends in a piece that no longer matches.
                return fail(value.size(), "the link is cut short, or a character in its last " +
                                              std::to_string(value.size() - pieceFirst(piece) + 1) +
                                              " has changed");
            }
            return damaged(piece);
        }
        data.insert(data.end(), bytes.begin() + static_cast<long>(at),
                    bytes.begin() + static_cast<long>(at + size - 2));
        // The length is taken only once piece 0 matches its check, and is compared before later
        // pieces are checked. So a link cut in a later piece is reported as cut short, with both
        // counts.
        if (piece == 0) {
            std::uint64_t length = 0;
            std::size_t used = 0;
            for (int shift = 0; used < data.size() && shift <= 28; shift += 7) {
                length |= static_cast<std::uint64_t>(data[used] & 0x7F) << shift;
                if ((data[used++] & 0x80) == 0) {
                    break;
                }
            }
            const std::uint64_t total = used + length;
            // Example: length 108 in one byte gives total 109, two pieces, 109 + 2 * 2 = 113
            // framed bytes and first + 151 characters.
            const std::uint64_t expected = total + (total + pieceData - 1) / pieceData * 2;
            const std::uint64_t characters = first + (expected * 4 + 2) / 3;
            if (expected > bytes.size()) {
                return fail(value.size(), "the link is cut short: it has " +
                                              std::to_string(value.size()) + " characters of the " +
                                              std::to_string(characters) + " it should have");
            }
            if (expected < bytes.size()) {
                return fail(characters + 1, "the link goes on past its drive (" +
                                                std::to_string(characters) + " characters)");
            }
        }
    }
    if (data.size() < 9) {
        return fail(value.size(), "the link is cut short");
    }
    std::uint64_t stored = 0;
    for (int i = 7; i >= 0; --i) {
        stored = (stored << 8) | data[data.size() - 8 + static_cast<std::size_t>(i)];
    }
    if (stored != fnv1a(data.data(), data.size() - 8)) {
        return fail(first + 1, "the drive's data does not match its hash (a character changed)");
    }
    if (!readData(data, builtIn, drive, error)) {
        drive = SharedDrive{};
        return false;
    }
    // One form only: what does not write back to the same characters is not this program's.
    const std::string again = driveLinkValue(drive, builtIn);
    // Anything the reader accepts but the writer would put differently, such as two runs of the
    // same keys or padding bits left set, fails here at the first differing character.
    if (again != value) {
        std::size_t at = 0;
        while (at < again.size() && at < value.size() && again[at] == value[at]) {
            ++at;
        }
        drive = SharedDrive{};
        return fail(at + 1, "not written as this program writes a drive link");
    }
    return true;
}

std::size_t driveLinkValueStart(std::string_view text) {
    const std::size_t at = text.find(driveFragmentStart);
    return at == std::string_view::npos ? at : at + driveFragmentStart.size();
}
