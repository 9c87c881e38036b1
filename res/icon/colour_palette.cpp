/*
 * Reduces RGBA pixels to at most `most` palette entries by greedy merging. Each distinct colour
 * starts as its own group, weighted by its pixel count, and the two groups whose means differ
 * least in any channel are merged until few enough remain. The groups are then sorted and their
 * means become the palette. Every pixel is looked up through a map from member colour to group
 * index.
 */
#include "colour_palette.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {

using Colour = std::array<int, 4>;

Colour colourAt(const std::vector<std::uint8_t>& rgba, std::size_t pixel) {
    return {rgba[pixel * 4], rgba[pixel * 4 + 1], rgba[pixel * 4 + 2], rgba[pixel * 4 + 3]};
}

// Largest absolute difference over the four channels, alpha included: (10,20,30,255) and
// (12,15,30,255) differ by 5.
int difference(const Colour& a, const Colour& b) {
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        worst = std::max(worst, std::abs(a[c] - b[c]));
    }
    return worst;
}

// Colours merged into one entry: their mean, weighted by how many pixels have each.
struct Group {
    Colour mean;
    std::uint64_t pixels;
    std::vector<Colour> members;
};

// Pixel-weighted mean per channel, rounded half up: means 10 over 3 pixels and 20 over 1 pixel
// give (30 + 20 + 2) / 4 = 13.
void merge(Group& into, const Group& other) {
    const std::uint64_t total = into.pixels + other.pixels;
    for (std::size_t c = 0; c < 4; ++c) {
        const std::uint64_t sum = static_cast<std::uint64_t>(into.mean[c]) * into.pixels +
                                  static_cast<std::uint64_t>(other.mean[c]) * other.pixels;
        into.mean[c] = static_cast<int>((sum + total / 2) / total);
    }
    into.pixels = total;
    into.members.insert(into.members.end(), other.members.begin(), other.members.end());
}

}  // namespace

PalettePicture paletteOf(const std::vector<std::uint8_t>& rgba, int most) {
    const std::size_t count = rgba.size() / 4;
    std::map<Colour, std::uint64_t> seen;
    for (std::size_t i = 0; i < count; ++i) {
        ++seen[colourAt(rgba, i)];
    }
    std::vector<Group> groups;
    for (const auto& [colour, pixels] : seen) {
        groups.push_back({colour, pixels, {colour}});
    }
    // At least one entry is kept even if `most` is below 1, and the loop runs only with two or
    // more groups, so groups[1] exists.
    while (groups.size() > static_cast<std::size_t>(std::max(most, 1))) {
        std::size_t first = 0;
        std::size_t second = 1;
        int closest = difference(groups[0].mean, groups[1].mean);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            for (std::size_t j = i + 1; j < groups.size(); ++j) {
                const int d = difference(groups[i].mean, groups[j].mean);
                // Strict less keeps the first pair found among equally close ones.
                if (d < closest) {
                    closest = d;
                    first = i;
                    second = j;
                }
            }
        }
        merge(groups[first], groups[second]);
        // `second` is always after `first`, so erasing it leaves `first` where it was.
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(second));
    }
    // Entries that are not opaque first (the file lists alphas only up to the last of them),
    // then by red, green and blue: the shades of one colour, which differ in all three at
    // once, get neighbouring indices, and the rows' differences stay small.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return std::make_tuple(a.mean[3] == 255, a.mean) <
               std::make_tuple(b.mean[3] == 255, b.mean);
    });
    PalettePicture picture;
    std::map<Colour, std::uint8_t> entryOf;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t c = 0; c < 4; ++c) {
            picture.palette.push_back(static_cast<std::uint8_t>(groups[g].mean[c]));
        }
        // Every distinct colour stays a member of exactly one group through the merges, so each
        // pixel below finds its entry; the error is measured against the group's final mean.
        for (const Colour& member : groups[g].members) {
            entryOf[member] = static_cast<std::uint8_t>(g);
            picture.worstError = std::max(picture.worstError, difference(member, groups[g].mean));
        }
    }
    picture.indices.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        picture.indices.push_back(entryOf[colourAt(rgba, i)]);
    }
    return picture;
}
