// Writes the exhaust sprite, sprite.bmp: a 64x64 24-bit grey disc that is white in the middle
// and darkens outwards in bands of 6 levels per pixel of radius down to 84 at the rim, with
// black corners. Usage: make_sprite <output.bmp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int size = 64;
constexpr int rowBytes = size * 3;  // 192, already a multiple of 4: no row padding
constexpr int imageBytes = rowBytes * size;
constexpr int headerBytes = 14 + 40;

// The levels the disc is drawn with, from the centre out.
std::vector<int> bandLevels() {
    std::vector<int> levels;
    for (int level = 255; level >= 99; level -= 6) {
        levels.push_back(level);
    }
    levels.push_back(92);
    levels.push_back(84);
    return levels;
}

// The level at distance r from the image centre: the band closest to the linear fall-off
// 255 - 6 (r - 3.5), flat 255 within 3.5 pixels, black beyond 32.08.
int levelAt(double r) {
    if (r > 32.08) {
        return 0;
    }
    const double ideal = r <= 3.5 ? 255.0 : 255.0 - 6.0 * (r - 3.5);
    int best = 255;
    for (int level : bandLevels()) {
        if (std::fabs(level - ideal) < std::fabs(best - ideal)) {
            best = level;
        }
    }
    return best;
}

void put16(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(value & 0xFF);
    out.push_back(value >> 8);
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::vector<unsigned char> spriteFile() {
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + imageBytes);
    put32(out, 0);  // reserved
    put32(out, headerBytes);
    put32(out, 40);  // info header size
    put32(out, size);
    put32(out, size);  // positive: bottom row first
    put16(out, 1);     // planes
    put16(out, 24);    // bits per pixel
    put32(out, 0);     // BI_RGB
    put32(out, imageBytes);
    put32(out, 0);  // horizontal resolution
    put32(out, 0);  // vertical resolution
    put32(out, 0);  // colours used: no colour table
    put32(out, 0);  // important colours
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const double dx = column - 31.5;
            const double dy = row - 31.5;
            const int level = levelAt(std::sqrt(dx * dx + dy * dy));
            for (int channel = 0; channel < 3; ++channel) {
                out.push_back(static_cast<unsigned char>(level));
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sprite <output.bmp>\n");
        return 2;
    }
    const std::vector<unsigned char> bytes = spriteFile();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
