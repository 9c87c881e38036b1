// Writes one of the game's icon files from the drawing in icon_picture.cpp:
//   make_icon SIZE out.png          a SIZE x SIZE full colour PNG (the hicolor icons: 32, 48,
//                                   64, 128, 256)
//   make_icon indexed-SIZE out.png  the same with a palette of 256 colours, each pixel within
//                                   2 levels of the full colour one, a third of the bytes (the
//                                   web page's icons, downloaded by every visitor: 192, 512)
//   make_icon ico out.ico           the Windows icon: 16, 24, 32, 48 and 256 pixels
//   make_icon svg out.svg           the scalable icon
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "colour_palette.h"
#include "ico_file.h"
#include "icon_picture.h"
#include "png_file.h"

namespace {

bool writeFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

int usage() {
    std::fprintf(stderr,
                 "usage: make_icon SIZE|indexed-SIZE|ico|svg OUTPUT (SIZE from 16 to 512)\n");
    return 2;
}

// A palette entry may differ from the pixels it stands for by this many levels a channel.
constexpr int paletteTolerance = 2;

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return usage();
    }
    const std::string kind = argv[1];
    std::vector<std::uint8_t> bytes;
    if (kind == "ico") {
        std::vector<IconImage> images;
        for (int size : {16, 24, 32, 48, 256}) {
            images.push_back({size, iconPixels(size)});
        }
        bytes = icoFile(images);
    } else if (kind == "svg") {
        const std::string svg = iconSvg();
        bytes.assign(svg.begin(), svg.end());
    } else {
        const std::string indexed = "indexed-";
        const bool toPalette = kind.compare(0, indexed.size(), indexed) == 0;
        const char* number = argv[1] + (toPalette ? indexed.size() : 0);
        char* end = nullptr;
        const long size = std::strtol(number, &end, 10);
        if (end == number || *end != '\0' || size < 16 || size > 512) {
            return usage();
        }
        const int pixels = static_cast<int>(size);
        if (!toPalette) {
            bytes = pngFile(pixels, pixels, iconPixels(pixels));
        } else {
            const PalettePicture picture = paletteOf(iconPixels(pixels), 256);
            if (picture.worstError > paletteTolerance) {
                std::fprintf(stderr, "make_icon: a palette of %d pixels differs by %d levels\n",
                             pixels, picture.worstError);
                return 1;
            }
            bytes = indexedPngFile(pixels, pixels, picture.palette, picture.indices);
        }
    }
    if (!writeFile(argv[2], bytes)) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
