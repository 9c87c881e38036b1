// Random and mutated drive links read: no crash and no read past an end (the sanitizer build
// runs the full count), and what is accepted writes back to the same link and holds a drive
// whose blocks add up to its ticks. Mutations are made both to the characters (mostly caught
// by the checks) and to the data beneath them, sealed again with good checks, which reaches
// every part of the reader.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/options/link_track_names.h"
#include "replay/drive_link.h"
#include "replay/shared_drive.h"

namespace {

#ifdef DRIVE_FUZZ_SHORT
constexpr long linkCount = 20000;
#else
constexpr long linkCount = 200000;
#endif

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Drives of a few shapes: short and long runs, early blocks, an own track, no ticks.
std::vector<SharedDrive> seeds() {
    std::mt19937 random(28);
    std::vector<SharedDrive> drives;
    for (int i = 0; i < 6; ++i) {
        SharedDrive drive;
        drive.header.seed = random();
        drive.header.programVersion = i % 2 ? "1.0.0" : "";
        drive.header.map =
            linkTrackNames()[static_cast<std::size_t>(i) % linkTrackNames().size()].map;
        if (i == 3) {
            std::swap(drive.header.map.tiles[2], drive.header.map.tiles[3]);
        }
        const std::size_t ticks = i == 5 ? 0 : 100 + random() % 3000;
        while (drive.keys.size() < ticks) {
            drive.keys.insert(drive.keys.end(), 1 + random() % (i % 2 ? 4 : 90),
                              static_cast<std::uint8_t>(random() % (i == 4 ? 256 : 16)));
        }
        drive.keys.resize(ticks);
        for (std::size_t left = ticks; left > 0;) {
            const std::size_t block = random() % 5 == 0 ? 1 + random() % 64 : 64;
            drive.blockTicks.push_back(static_cast<int>(std::min(block, left)));
            left -= std::min(block, left);
        }
        for (std::size_t b = 16; b <= drive.blockTicks.size(); b += 16) {
            drive.hashes.push_back((static_cast<std::uint64_t>(random()) << 32) | random());
        }
        drive.finalHash = drive.blockTicks.size() % 16 == 0 && !drive.hashes.empty()
                              ? drive.hashes.back()
                              : 12345;
        drives.push_back(drive);
    }
    return drives;
}

template <typename Text>
Text mutated(Text text, std::mt19937& random, bool characters) {
    const int mutations = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < mutations; ++i) {
        const std::size_t at = text.empty() ? 0 : random() % text.size();
        const auto any = [&] {
            return characters ? static_cast<typename Text::value_type>(alphabet[random() % 64])
                              : static_cast<typename Text::value_type>(random() % 256);
        };
        switch (random() % 5) {
            case 0:
                if (!text.empty())
                    text[at] = any();
                break;
            case 1:
                if (!text.empty())
                    text[at] =
                        static_cast<typename Text::value_type>(text[at] ^ (1 << random() % 8));
                break;
            case 2:
                text.insert(text.begin() + static_cast<long>(at), any());
                break;
            case 3:
                text.erase(
                    text.begin() + static_cast<long>(at),
                    text.begin() + static_cast<long>(std::min(text.size(), at + 1 + random() % 8)));
                break;
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

}  // namespace

TEST(DriveLinkFuzz, TheReaderTakesAnyValue) {
    std::mt19937 random(20261213);
    const std::vector<SharedDrive> drives = seeds();
    long accepted = 0;
    for (long i = 0; i < linkCount; ++i) {
        const SharedDrive& drive = drives[random() % drives.size()];
        std::string value;
        if (i % 2 == 0) {
            value = mutated(driveLinkValue(drive, linkTrackNames()), random, true);
        } else {
            value = sealedDriveLinkValue(
                mutated(driveLinkBody(drive, linkTrackNames()), random, false));
        }
        // A buffer of the value's exact size, so a read past its end shows under the sanitizer.
        std::vector<char> exact(value.begin(), value.end());
        SharedDrive read;
        DriveLinkError error;
        if (!readDriveLinkValue(std::string_view(exact.data(), exact.size()), linkTrackNames(),
                                read, error)) {
            ASSERT_FALSE(error.what.empty());
            ASSERT_GE(error.character, 1u);
            ASSERT_LE(error.character, std::max<std::size_t>(value.size(), 1) + 1) << error.what;
            continue;
        }
        ++accepted;
        ASSERT_EQ(driveLinkValue(read, linkTrackNames()), value);
        long ticks = 0;
        for (const int block : read.blockTicks) {
            ASSERT_GE(block, 1);
            ASSERT_LE(block, 64);
            ticks += block;
        }
        ASSERT_EQ(ticks, static_cast<long>(read.keys.size()));
        ASSERT_EQ(read.hashes.size(), read.blockTicks.size() / 16);
        const Recording checked = checkedSharedDrive(read);
        ASSERT_EQ(checked.end->ticks, ticks);
    }
    std::printf("%ld links, %ld accepted\n", linkCount, accepted);
    EXPECT_GT(accepted, 0);
}
