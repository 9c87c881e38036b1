/*
 * Compresses bytes into a zlib stream holding one final deflate block. tokens turns the data into
 * literals and back-copies found through MatchChains and the caller's suggested distances.
 * zlibStream counts their symbols and builds length-limited Huffman codes for literals and
 * lengths, for distances, and for the run-length-coded header. It writes a dynamic block only if
 * header plus tokens come out smaller than the fixed codes, then appends the input's Adler-32,
 * high byte first.
 */
#include "deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <queue>

namespace {

// Writes bits least significant first, as deflate packs them.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Extra bits and header fields go in low bit first: bits(6, 3) puts 0, 1, 1.
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            put((value >> i) & 1u);
        }
    }
    // A Huffman code goes in most significant bit first.
    void code(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            put((value >> i) & 1u);
        }
    }
    // Writes a partly filled byte with its high bits zero, padding the stream's end; full bytes
    // are written by put as they fill.
    void flush() {
        if (used_ > 0) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }

  private:
    void put(std::uint32_t bit) {
        // Bits fill a byte from bit 0 up, and the eighth writes it out.
        current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
        if (++used_ == 8) {
            flush();
        }
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// Deflate's length symbols 257-285: symbol 257 + i covers lengthBase[i] to lengthBase[i] +
// 2^lengthExtra[i] - 1, and 258 has a symbol of its own with no extra bits.
constexpr int lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance codes 0-29 likewise: code 4 covers 5-6 with one extra bit, code 29 covers 24577-32768.
constexpr int distanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int minLength = 3;
constexpr int maxLength = 258;
constexpr int maxDistance = 32768;
constexpr int literalCodes = 286;  // 0-255 bytes, 256 the block's end, 257-285 lengths
constexpr int distanceCodes = 30;
constexpr int endOfBlock = 256;

// Both sums are reduced modulo 65521 at every byte, so each stays within 16 bits and the shift
// loses nothing; empty data gives 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Earlier places in the data that start with the same three bytes, newest first: a hash
// chain over the window, followed only so far.
class MatchChains {
  public:
    // head_ has 2^15 slots, one per hash, and previous_ links each added position to the older one
    // with the same hash.
    explicit MatchChains(const std::vector<std::uint8_t>& data)
        : data_(data), head_(std::size_t{1} << hashBits, none), previous_(data.size(), none) {}

    void add(std::size_t at) {
        // A hash needs three bytes, so the last two positions are never added.
        if (at + 2 < data_.size()) {
            const std::size_t hash = hashAt(at);
            previous_[at] = head_[hash];
            head_[hash] = at;
        }
    }
    // Calls `candidate(distance)` for each earlier place within the window.
    template <typename Candidate>
    void each(std::size_t at, Candidate candidate) const {
        if (at + 2 >= data_.size()) {
            return;
        }
        std::size_t place = head_[hashAt(at)];
        // Chains run newest first, so distances only grow: once one passes 32768 the rest are out
        // of the window too. At most 128 places are followed; a hash collision gives a candidate
        // that may not match, which the caller's length check finds.
        for (int followed = 0; place != none && followed < maxFollowed; ++followed) {
            const std::size_t distance = at - place;
            if (distance > static_cast<std::size_t>(maxDistance)) {
                return;
            }
            candidate(static_cast<int>(distance));
            place = previous_[place];
        }
    }

  private:
    static constexpr int hashBits = 15;
    static constexpr int maxFollowed = 128;
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t hashAt(std::size_t at) const {
        // Mixes the three bytes through a multiply and keeps the top 15 bits of the 32-bit
        // product.
        const std::uint32_t bytes = static_cast<std::uint32_t>(data_[at]) << 10 ^
                                    static_cast<std::uint32_t>(data_[at + 1]) << 5 ^ data_[at + 2];
        return (bytes * 2654435761u >> (32 - hashBits)) & ((std::size_t{1} << hashBits) - 1);
    }
    const std::vector<std::uint8_t>& data_;
    std::vector<std::size_t> head_;
    std::vector<std::size_t> previous_;
};

// One step of the compressed data: a byte as it is (distance 0), or a copy of `length`
// bytes from `distance` back.
struct Token {
    int length;
    int distance;
};

// Largest base not above the length: 10 gives index 7 (symbol 264, no extra bits), 11 gives index
// 8 (base 11, one extra bit), 258 gives index 28.
int lengthSymbol(int length) {
    int l = 28;
    while (lengthBase[l] > length) {
        --l;
    }
    return l;
}

// The same search over distance bases: 5 and 6 both give code 4, with extra value 0 and 1.
int distanceSymbol(int distance) {
    int d = 29;
    while (distanceBase[d] > distance) {
        --d;
    }
    return d;
}

// The data as literals and copies. A copy found at one place is put off by a byte when the
// next place starts a longer one.
std::vector<Token> tokens(const std::vector<std::uint8_t>& data,
                          const std::vector<int>& distances) {
    const std::size_t size = data.size();
    MatchChains chains(data);
    // The longest match at `at`, trying the caller's distances first, then the hash chain; a later
    // distance replaces the best only if strictly longer, so ties keep the earlier.
    auto longest = [&](std::size_t at) {
        Token best = {0, 0};
        auto tryDistance = [&](int distance) {
            // A distance may reach back no further than the data's start or the window.
            if (distance <= 0 || distance > maxDistance ||
                static_cast<std::size_t>(distance) > at) {
                return;
            }
            int length = 0;
            // A copy may overlap what it produces: with 'aaaa' at position 1 and distance 1 the
            // match runs 3 bytes.
            while (length < maxLength && at + length < size &&
                   data[at + length] == data[at + length - distance]) {
                ++length;
            }
            if (length > best.length) {
                best = {length, distance};
            }
        };
        for (int distance : distances) {
            tryDistance(distance);
        }
        chains.each(at, tryDistance);
        return best;
    };
    std::vector<Token> list;
    std::size_t at = 0;
    // The match at a place is always found before that place is added to the chains, so a place
    // never matches itself.
    Token here = longest(0);
    while (at < size) {
        // Added before the search at at + 1, so that search can reach back to this place.
        chains.add(at);
        const Token next = at + 1 < size ? longest(at + 1) : Token{0, 0};
        // Matches under 3 bytes are never copies. Lazy step: with a 3-byte match here and a 5-byte
        // one at the next byte, a literal is written and the 5-byte match is taken one byte on.
        if (here.length < minLength || next.length > here.length) {
            list.push_back({data[at], 0});
            ++at;
            here = next;
            continue;
        }
        list.push_back(here);
        // Every byte a copy covers still enters the chains, so later matches can start inside it.
        for (std::size_t i = 1; i < static_cast<std::size_t>(here.length); ++i) {
            chains.add(at + i);
        }
        at += static_cast<std::size_t>(here.length);
        here = at < size ? longest(at) : Token{0, 0};
    }
    return list;
}

// Code lengths of a Huffman code for these symbol counts, none longer than `limit`; symbols
// never used get none. Counts are halved until the longest code fits.
std::vector<int> codeLengths(std::vector<std::uint32_t> counts, int limit) {
    const int n = static_cast<int>(counts.size());
    std::vector<int> lengths(counts.size(), 0);
    std::vector<int> used;
    // Only symbols with a count get a code; the used set never changes, since halving keeps a
    // count of 1 at 1.
    for (int i = 0; i < n; ++i) {
        if (counts[i] > 0) {
            used.push_back(i);
        }
    }
    // Each pass builds the tree afresh from the current counts.
    for (;;) {
        // Nodes 0..n-1 are the symbols; merged nodes follow, each with its parent.
        std::vector<int> parent(counts.size(), -1);
        using Node = std::pair<std::uint64_t, int>;  // weight, node (lower first on ties)
        // Min-heap on (weight, node): the two lowest weights are merged, the lower node number
        // first on ties, so the lengths are the same on every run.
        std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
        for (int symbol : used) {
            queue.push({counts[static_cast<std::size_t>(symbol)], symbol});
        }
        while (queue.size() > 1) {
            const Node a = queue.top();
            queue.pop();
            const Node b = queue.top();
            queue.pop();
            // A merged node takes the next number after all earlier nodes, and `parent` grows to
            // match.
            const int merged = static_cast<int>(parent.size());
            parent.push_back(-1);
            parent[static_cast<std::size_t>(a.second)] = merged;
            parent[static_cast<std::size_t>(b.second)] = merged;
            queue.push({a.first + b.first, merged});
        }
        int longestCode = 0;
        for (int symbol : used) {
            // A symbol's code length is its number of steps up to the root; a lone used symbol
            // would get 0, which atLeastTwo prevents.
            int depth = 0;
            for (int node = symbol; parent[static_cast<std::size_t>(node)] >= 0;
                 node = parent[static_cast<std::size_t>(node)]) {
                ++depth;
            }
            lengths[static_cast<std::size_t>(symbol)] = depth;
            longestCode = std::max(longestCode, depth);
        }
        if (longestCode <= limit) {
            return lengths;
        }
        // Too deep: halving with rounding up flattens the weights, e.g. 1, 3, 7 becomes 1, 2, 4,
        // and the next pass's tree is shallower.
        for (int symbol : used) {
            counts[static_cast<std::size_t>(symbol)] =
                (counts[static_cast<std::size_t>(symbol)] + 1) / 2;
        }
    }
}

// A code with a single symbol is given a second, unused one, so that every decoder takes the
// code as complete.
void atLeastTwo(std::vector<std::uint32_t>& counts) {
    // Sets the first zero counts to 1 until two are nonzero: 0, 0, 5 becomes 1, 0, 5, and all
    // zeros become 1, 1, then the rest zero.
    for (std::uint32_t& count : counts) {
        if (std::count_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c > 0; }) >=
            2) {
            return;
        }
        if (count == 0) {
            count = 1;
        }
    }
}

// The codes of a canonical Huffman code with these lengths.
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths) {
    // Lengths must be 0-15 to index this array; the limits given to codeLengths keep them there.
    std::array<std::uint32_t, 16> perLength{};
    for (int length : lengths) {
        ++perLength[static_cast<std::size_t>(length)];
    }
    // Unused symbols, of length 0, must not shift the first code of length 1.
    perLength[0] = 0;
    std::array<std::uint32_t, 16> next{};
    std::uint32_t code = 0;
    // Each length's first code is the previous length's first code plus that length's count,
    // shifted left. Lengths 2, 1, 3, 3 give firsts 0, 2, 6 for lengths 1, 2, 3, so the symbols get
    // 10, 0, 110, 111.
    for (std::size_t length = 1; length < 16; ++length) {
        code = (code + perLength[length - 1]) << 1;
        next[length] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        // Symbols of one length take consecutive codes in symbol order.
        if (lengths[i] > 0) {
            codes[i] = next[static_cast<std::size_t>(lengths[i])]++;
        }
    }
    return codes;
}

struct Code {
    std::vector<int> lengths;
    std::vector<std::uint32_t> codes;
};

Code makeCode(const std::vector<int>& lengths) {
    return {lengths, canonicalCodes(lengths)};
}

// The fixed code deflate defines for literals and lengths, and for distances.
Code fixedLiterals() {
    // Symbols 0-143 take 8 bits, 144-255 take 9, 256-279 take 7 and 280-287 take 8.
    std::vector<int> lengths(288, 8);
    std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
    std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
    return makeCode(lengths);
}

Code fixedDistances() {
    // All 30 distance codes of 5 bits, so each code's value equals its symbol.
    return makeCode(std::vector<int>(distanceCodes, 5));
}

// The two codes' lengths, run-length coded as a dynamic block's header lists them: symbols
// 0-15 a length, 16 the previous one 3-6 times, 17 zero 3-10 times, 18 zero 11-138 times.
struct LengthStep {
    int symbol;
    int extra;
};

// Runs are measured over the whole list, so one run can span the literal and the distance lengths.
// 150 zeros become 18 with extra 127 (138 zeros), then 18 with extra 1 (12 zeros). Eight 5s become
// 5, then 16 with extra 3 (six more), then a single 5.
std::vector<LengthStep> lengthSteps(const std::vector<int>& lengths) {
    std::vector<LengthStep> steps;
    std::size_t i = 0;
    while (i < lengths.size()) {
        const int length = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == length) {
            ++run;
        }
        std::size_t left = run;
        if (length == 0) {
            while (left >= 11) {
                const std::size_t take = std::min<std::size_t>(left, 138);
                steps.push_back({18, static_cast<int>(take - 11)});
                left -= take;
            }
            if (left >= 3) {
                steps.push_back({17, static_cast<int>(left - 3)});
                left = 0;
            }
        } else {
            steps.push_back({length, 0});
            --left;
            while (left >= 3) {
                const std::size_t take = std::min<std::size_t>(left, 6);
                steps.push_back({16, static_cast<int>(take - 3)});
                left -= take;
            }
        }
        // Remainders too short for a repeat symbol, fewer than 3, are written one by one.
        for (; left > 0; --left) {
            steps.push_back({length, 0});
        }
        i += run;
    }
    return steps;
}

// The order in which the header lists the 19 step symbols' lengths; trailing zeros in this order
// can be left off.
constexpr int lengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int stepExtraBits[3] = {2, 3, 7};  // of symbols 16, 17 and 18

void writeTokens(BitWriter& writer, const std::vector<Token>& list, const Code& literals,
                 const Code& distances) {
    // A literal token carries its byte in `length`.
    auto put = [&](const Code& code, int symbol) {
        writer.code(code.codes[static_cast<std::size_t>(symbol)],
                    code.lengths[static_cast<std::size_t>(symbol)]);
    };
    for (const Token& token : list) {
        if (token.distance == 0) {
            put(literals, token.length);
            continue;
        }
        // The length symbol and its extra bits, then the distance symbol from the distance code
        // and its extra bits, extra bits low bit first.
        const int l = lengthSymbol(token.length);
        put(literals, 257 + l);
        writer.bits(static_cast<std::uint32_t>(token.length - lengthBase[l]), lengthExtra[l]);
        const int d = distanceSymbol(token.distance);
        put(distances, d);
        writer.bits(static_cast<std::uint32_t>(token.distance - distanceBase[d]), distanceExtra[d]);
    }
    put(literals, endOfBlock);
}

// The bits the tokens take in these codes, extra bits included.
std::uint64_t tokenBits(const std::vector<std::uint32_t>& literalCounts,
                        const std::vector<std::uint32_t>& distanceCounts, const Code& literals,
                        const Code& distances) {
    // Sums count times (code length + extra bits) per symbol; the end-of-block symbol is counted
    // once through literalCounts.
    std::uint64_t bits = 0;
    for (int s = 0; s < literalCodes; ++s) {
        // Symbols above 256 are lengths and carry lengthExtra[s - 257] extra bits.
        const int extra = s > endOfBlock ? lengthExtra[s - 257] : 0;
        bits += std::uint64_t{literalCounts[static_cast<std::size_t>(s)]} *
                static_cast<std::uint64_t>(literals.lengths[static_cast<std::size_t>(s)] + extra);
    }
    for (int d = 0; d < distanceCodes; ++d) {
        bits += std::uint64_t{distanceCounts[static_cast<std::size_t>(d)]} *
                static_cast<std::uint64_t>(distances.lengths[static_cast<std::size_t>(d)] +
                                           distanceExtra[d]);
    }
    return bits;
}

}  // namespace

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data,
                                     const std::vector<int>& distances) {
    const std::vector<Token> list = tokens(data, distances);
    std::vector<std::uint32_t> literalCounts(literalCodes, 0);
    std::vector<std::uint32_t> distanceCounts(distanceCodes, 0);
    for (const Token& token : list) {
        if (token.distance == 0) {
            ++literalCounts[static_cast<std::size_t>(token.length)];
        } else {
            ++literalCounts[static_cast<std::size_t>(257 + lengthSymbol(token.length))];
            ++distanceCounts[static_cast<std::size_t>(distanceSymbol(token.distance))];
        }
    }
    // The one end-of-block that closes the block.
    literalCounts[endOfBlock] = 1;

    // The block's own codes, as its header lists them.
    std::vector<std::uint32_t> literalWeights = literalCounts;
    std::vector<std::uint32_t> distanceWeights = distanceCounts;
    // Only the weights get dummy symbols, so the cost estimates below use the true counts. Empty
    // data leaves just end-of-block in use, and data without copies leaves no distance in use;
    // both then get codes for unused symbols.
    atLeastTwo(literalWeights);
    atLeastTwo(distanceWeights);
    // 15 bits is the longest code deflate allows for literals, lengths and distances.
    const Code literals = makeCode(codeLengths(literalWeights, 15));
    const Code distanceCode = makeCode(codeLengths(distanceWeights, 15));
    int literalsListed = literalCodes;
    // Trailing unused symbols are left out of the header. End-of-block always has a length, so at
    // least 257 literal lengths are listed, and the dummy weights keep at least one distance.
    while (literals.lengths[static_cast<std::size_t>(literalsListed - 1)] == 0) {
        --literalsListed;
    }
    int distancesListed = distanceCodes;
    while (distanceCode.lengths[static_cast<std::size_t>(distancesListed - 1)] == 0) {
        --distancesListed;
    }
    std::vector<int> allLengths(literals.lengths.begin(),
                                literals.lengths.begin() + literalsListed);
    allLengths.insert(allLengths.end(), distanceCode.lengths.begin(),
                      distanceCode.lengths.begin() + distancesListed);
    const std::vector<LengthStep> steps = lengthSteps(allLengths);
    std::vector<std::uint32_t> stepCounts(19, 0);
    for (const LengthStep& step : steps) {
        ++stepCounts[static_cast<std::size_t>(step.symbol)];
    }
    atLeastTwo(stepCounts);
    // The limit is 7 because the header gives each step symbol's length in 3 bits.
    const Code stepCode = makeCode(codeLengths(stepCounts, 7));
    int stepsListed = 19;
    // At least 4 step lengths must be listed, the fewest the 4-bit count field can state.
    while (stepsListed > 4 &&
           stepCode.lengths[static_cast<std::size_t>(lengthOrder[stepsListed - 1])] == 0) {
        --stepsListed;
    }

    // The HLIT, HDIST and HCLEN fields, 3 bits per listed step length, then each step's code and
    // extra bits. The 3-bit block header is the same either way and is left out.
    std::uint64_t headerBits = 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(stepsListed);
    for (const LengthStep& step : steps) {
        headerBits +=
            static_cast<std::uint64_t>(stepCode.lengths[static_cast<std::size_t>(step.symbol)] +
                                       (step.symbol >= 16 ? stepExtraBits[step.symbol - 16] : 0));
    }
    const Code fixed = fixedLiterals();
    const Code fixedDistance = fixedDistances();
    // Dynamic only when strictly cheaper; on a tie the fixed codes are used, as they need no
    // header.
    const bool dynamic =
        headerBits + tokenBits(literalCounts, distanceCounts, literals, distanceCode) <
        tokenBits(literalCounts, distanceCounts, fixed, fixedDistance);

    std::vector<std::uint8_t> out = {0x78, 0xDA};  // deflate, 32 KiB window, best compression
    BitWriter writer(out);
    writer.bits(1, 1);  // the last block
    if (dynamic) {
        // Block type 2 (dynamic) goes in as bits 0 then 1, low bit first; the fixed block's type 1
        // below goes in as 1 then 0.
        writer.bits(2, 2);
        // Counts are stored less their minimums: 257 literal lengths, 1 distance length, 4 step
        // lengths.
        writer.bits(static_cast<std::uint32_t>(literalsListed - 257), 5);
        writer.bits(static_cast<std::uint32_t>(distancesListed - 1), 5);
        writer.bits(static_cast<std::uint32_t>(stepsListed - 4), 4);
        for (int i = 0; i < stepsListed; ++i) {
            writer.bits(static_cast<std::uint32_t>(
                            stepCode.lengths[static_cast<std::size_t>(lengthOrder[i])]),
                        3);
        }
        for (const LengthStep& step : steps) {
            writer.code(stepCode.codes[static_cast<std::size_t>(step.symbol)],
                        stepCode.lengths[static_cast<std::size_t>(step.symbol)]);
            if (step.symbol >= 16) {
                writer.bits(static_cast<std::uint32_t>(step.extra),
                            stepExtraBits[step.symbol - 16]);
            }
        }
        writeTokens(writer, list, literals, distanceCode);
    } else {
        writer.bits(1, 2);
        writeTokens(writer, list, fixed, fixedDistance);
    }
    // Pads the last byte so that the checksum starts on a byte boundary.
    writer.flush();
    // zlib's trailer: the Adler-32 of the uncompressed data, high byte first.
    const std::uint32_t check = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(check >> shift));
    }
    return out;
}
