/*
 * Builds PNG files from raw rows: the signature, then chunks each framed by length, type, body and
 * CRC. The rows are filtered against the previous pixel and the row above in six ways, and each
 * result is compressed by zlibStream. The smallest stream becomes the image data. Full colour and
 * indexed files share this path and differ in pixel width, colour type and the palette chunks.
 */
#include "png_file.h"

#include <cstddef>
#include <cstdlib>
#include <string>

#include "deflate.h"

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // PNG integers are big-endian, unlike the ones in ico_file.cpp.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // This is a bitwise CRC-32 without a table: the mask is all ones only when the low bit
            // is set, so the polynomial is XORed in only then.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    // The CRC covers the type and body but not the length, so counting starts after the length is
    // written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

int paeth(int left, int above, int aboveLeft) {
    const int guess = left + above - aboveLeft;
    const int toLeft = std::abs(guess - left);
    const int toAbove = std::abs(guess - above);
    const int toAboveLeft = std::abs(guess - aboveLeft);
    // Ties go to left, then above, then upper left.
    if (toLeft <= toAbove && toLeft <= toAboveLeft) {
        return left;
    }
    return toAbove <= toAboveLeft ? above : aboveLeft;
}

// A row's bytes less the prediction of PNG filter `kind` (0 none, 1 left, 2 above,
// 3 their average, 4 Paeth), `pixel` bytes a pixel; `above` is the row above (zeros for
// the first).
std::vector<std::uint8_t> filtered(const std::uint8_t* row, const std::uint8_t* above,
                                   std::size_t bytes, std::size_t pixel, int kind) {
    std::vector<std::uint8_t> out(bytes);
    for (std::size_t x = 0; x < bytes; ++x) {
        // The first pixel has no left or upper-left neighbour; both count as zero.
        const int left = x >= pixel ? row[x - pixel] : 0;
        const int up = above[x];
        const int upLeft = x >= pixel ? above[x - pixel] : 0;
        // The average of left and up rounds down.
        const int predicted = kind == 1   ? left
                              : kind == 2 ? up
                              : kind == 3 ? (left + up) / 2
                              : kind == 4 ? paeth(left, up, upLeft)
                                          : 0;
        // The difference wraps modulo 256, so a 10 predicted as 12 is stored as 254.
        out[x] = static_cast<std::uint8_t>(row[x] - predicted);
    }
    return out;
}

// The filtered rows, each after its filter byte: every row with filter `kind`, or with
// kind 5, each row with the filter that leaves the smallest differences.
std::vector<std::uint8_t> filteredRows(const std::vector<std::uint8_t>& pixels, int width,
                                       int height, std::size_t pixel, int kind) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixel;
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        // The first row is filtered against zeros, so filter 2 leaves it unchanged.
        const std::uint8_t* above = y > 0 ? row - rowBytes : zeros.data();
        int chosen = kind;
        std::vector<std::uint8_t> best;
        if (kind < 5) {
            best = filtered(row, above, rowBytes, pixel, kind);
        } else {
            long smallest = -1;
            for (int k = 0; k < 5; ++k) {
                std::vector<std::uint8_t> candidate = filtered(row, above, rowBytes, pixel, k);
                long sum = 0;
                for (std::uint8_t b : candidate) {
                    // Bytes are read as signed differences, so 255 counts as 1 and 128 as 128; the
                    // filter with the smallest sum is kept for the row.
                    sum += b < 128 ? b : 256 - b;
                }
                // The strict comparison keeps the lower filter number on a tie.
                if (smallest < 0 || sum < smallest) {
                    smallest = sum;
                    chosen = k;
                    best = std::move(candidate);
                }
            }
        }
        rows.push_back(static_cast<std::uint8_t>(chosen));
        rows.insert(rows.end(), best.begin(), best.end());
    }
    return rows;
}

// The compressed rows: of every way of filtering them, the one that compresses smallest.
std::vector<std::uint8_t> compressedRows(const std::vector<std::uint8_t>& pixels, int width,
                                         int height, std::size_t pixel) {
    // A filtered row is the pixel bytes plus its filter byte, so a byte's twin in the row above
    // lies stride back; at width 16 RGBA that is 65. The previous pixel lies pixel bytes back.
    const int stride = width * static_cast<int>(pixel) + 1;
    std::vector<std::uint8_t> smallest;
    // Kinds 0 to 4 use one filter for all rows, and kind 5 chooses one per row; on a tie the
    // earlier kind is kept.
    for (int kind = 0; kind <= 5; ++kind) {
        std::vector<std::uint8_t> stream = zlibStream(
            filteredRows(pixels, width, height, pixel, kind), {static_cast<int>(pixel), stride});
        if (smallest.empty() || stream.size() < smallest.size()) {
            smallest = std::move(stream);
        }
    }
    return smallest;
}

std::vector<std::uint8_t> header(int width, int height, std::uint8_t colourType) {
    std::vector<std::uint8_t> out;
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    // 8 bits a sample, deflate, adaptive filters, no interlace
    out.insert(out.end(), {8, colourType, 0, 0, 0});
    return out;
}

const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

std::vector<std::uint8_t> pngFile(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out = signature;
    chunk(out, "IHDR", header(width, height, 6));
    chunk(out, "IDAT", compressedRows(rgba, width, height, 4));
    chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> indexedPngFile(int width, int height,
                                         const std::vector<std::uint8_t>& palette,
                                         const std::vector<std::uint8_t>& indices) {
    std::vector<std::uint8_t> out = signature;
    chunk(out, "IHDR", header(width, height, 3));
    std::vector<std::uint8_t> colours;
    std::vector<std::uint8_t> alphas;  // up to the last entry that is not opaque
    // Each 4-byte entry is split into red, green and blue for PLTE and alpha for tRNS; an
    // incomplete last entry is skipped.
    for (std::size_t i = 0; i + 3 < palette.size(); i += 4) {
        colours.insert(colours.end(), palette.begin() + static_cast<std::ptrdiff_t>(i),
                       palette.begin() + static_cast<std::ptrdiff_t>(i + 3));
        alphas.push_back(palette[i + 3]);
    }
    // Entries past the end of tRNS count as opaque, so trailing 255s are dropped, and the chunk is
    // left out when every entry is opaque.
    while (!alphas.empty() && alphas.back() == 255) {
        alphas.pop_back();
    }
    chunk(out, "PLTE", colours);
    if (!alphas.empty()) {
        chunk(out, "tRNS", alphas);
    }
    // Each pixel is one byte, its palette index.
    chunk(out, "IDAT", compressedRows(indices, width, height, 1));
    chunk(out, "IEND", {});
    return out;
}
