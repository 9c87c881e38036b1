#include "deflate.h"

#include <cstddef>

namespace {

// Writes bits least significant first, as deflate packs them.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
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
    void flush() {
        if (used_ > 0) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }

  private:
    void put(std::uint32_t bit) {
        current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
        if (++used_ == 8) {
            flush();
        }
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of a symbol from 0 to 287.
void symbol(BitWriter& writer, int value) {
    if (value < 144) {
        writer.code(0x30 + value, 8);
    } else if (value < 256) {
        writer.code(0x190 + value - 144, 9);
    } else if (value < 280) {
        writer.code(value - 256, 7);
    } else {
        writer.code(0xC0 + value - 280, 8);
    }
}

constexpr int lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int distanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int maxLength = 258;
constexpr int maxDistance = 32768;

void match(BitWriter& writer, int length, int distance) {
    int l = 28;
    while (lengthBase[l] > length) {
        --l;
    }
    symbol(writer, 257 + l);
    writer.bits(static_cast<std::uint32_t>(length - lengthBase[l]), lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance) {
        --d;
    }
    writer.code(static_cast<std::uint32_t>(d), 5);
    writer.bits(static_cast<std::uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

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
    explicit MatchChains(const std::vector<std::uint8_t>& data)
        : data_(data), head_(std::size_t{1} << hashBits, none), previous_(data.size(), none) {}

    void add(std::size_t at) {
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
    static constexpr int maxFollowed = 32;
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t hashAt(std::size_t at) const {
        const std::uint32_t bytes = static_cast<std::uint32_t>(data_[at]) << 10 ^
                                    static_cast<std::uint32_t>(data_[at + 1]) << 5 ^ data_[at + 2];
        return (bytes * 2654435761u >> (32 - hashBits)) & ((std::size_t{1} << hashBits) - 1);
    }
    const std::vector<std::uint8_t>& data_;
    std::vector<std::size_t> head_;
    std::vector<std::size_t> previous_;
};

}  // namespace

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data,
                                     const std::vector<int>& distances) {
    std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, fastest level
    BitWriter writer(out);
    writer.bits(1, 1);  // the last block
    writer.bits(1, 2);  // fixed Huffman codes
    const std::size_t size = data.size();
    MatchChains chains(data);
    std::size_t at = 0;
    while (at < size) {
        int bestLength = 0;
        int bestDistance = 0;
        auto tryDistance = [&](int distance) {
            if (distance <= 0 || distance > maxDistance ||
                static_cast<std::size_t>(distance) > at) {
                return;
            }
            int length = 0;
            while (length < maxLength && at + length < size &&
                   data[at + length] == data[at + length - distance]) {
                ++length;
            }
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        };
        for (int distance : distances) {
            tryDistance(distance);
        }
        chains.each(at, tryDistance);
        const std::size_t step = bestLength >= 3 ? static_cast<std::size_t>(bestLength) : 1;
        if (bestLength >= 3) {
            match(writer, bestLength, bestDistance);
        } else {
            symbol(writer, data[at]);
        }
        for (std::size_t i = 0; i < step; ++i) {
            chains.add(at + i);
        }
        at += step;
    }
    symbol(writer, 256);  // end of block
    writer.flush();
    const std::uint32_t check = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(check >> shift));
    }
    return out;
}
