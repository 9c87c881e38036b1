// Makes the recorded drives kept in tests/recordings: scripted drivers and random keys, run
// tick by tick with no window, each written as a recording (NAME.drv) with its final state
// hash beside it (NAME.hash). Prints what each drive met: ticks whose move was refused by a
// wall (contacts) and ticks that lost speed along a wall (slides). The first three are of the
// first format (no end block), as they were made before it had one, so that format stays
// checked; the last is of the current one.
//
//   make_recordings DIRECTORY
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/random_generator.h"
#include "replay/drive_session.h"
#include "replay/recording_writer.h"
#include "scene/drive.h"
#include "scene/drive_tick.h"
#include "scene/world.h"
#include "support/road_loop.h"
#include "track/track_map.h"

namespace {

constexpr double pi = 3.141592653589793;

// A small generator for the drivers' choices, apart from the game's.
struct Choices {
    std::uint32_t state;
    std::uint32_t next(std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
};

// Follows the road (as bench/road_driver does) with an aiming error that changes every
// 30 ticks, so it meets the walls now and then; switches the camera every 700 ticks.
struct RoadDriver {
    RoadDriver(double errorSize, std::uint32_t seed) : errorSize(errorSize), choices{seed} {}

    RoadProgress way{walkRoad({7, 8}, {8, 8})};
    double aimError = 0.0;
    double errorSize;
    Choices choices;

    std::uint8_t keys(long tick) {
        way.follow(car.x, car.y);
        double targetX, targetY;
        way.target(targetX, targetY);
        if (tick % 30 == 0) {
            aimError = errorSize * (static_cast<double>(choices.next(2001)) / 1000.0 - 1.0);
        }
        const double off = std::remainder(
            std::atan2(targetY - car.y, targetX - car.x) + aimError - car.heading, 2.0 * pi);
        std::uint8_t keys = std::fabs(off) > 0.7 ? tickKeyDown : tickKeyUp;
        if (off > 0.025) {
            keys |= tickKeyLeft;
        } else if (off < -0.025) {
            keys |= tickKeyRight;
        }
        if (tick % 700 < 3) {
            keys |= static_cast<std::uint8_t>(tickKeyF1 << ((tick / 700) % 4));
        }
        return keys;
    }
};

// Random keys held for a random while, as someone mashing the keyboard.
struct RandomKeys {
    Choices choices;
    std::uint8_t held = 0;
    long until = 0;

    std::uint8_t keys(long tick) {
        if (tick >= until) {
            held = static_cast<std::uint8_t>(choices.next(256));
            // Mostly forward, or the car hardly moves.
            if (choices.next(4) != 0) {
                held = static_cast<std::uint8_t>((held | tickKeyUp) & ~tickKeyDown);
            }
            until = tick + 5 + choices.next(80);
        }
        return held;
    }
};

// Full throttle with long turns one way: into the walls and along them.
struct WallRider {
    Choices choices;
    std::uint8_t turn = tickKeyLeft;
    long until = 0;

    std::uint8_t keys(long tick) {
        if (tick >= until) {
            turn = choices.next(3) == 0 ? tickKeyRight : tickKeyLeft;
            until = tick + 20 + choices.next(200);
        }
        const bool turning = (tick / 17) % 3 == 0;
        return static_cast<std::uint8_t>(tickKeyUp | (turning ? turn : 0) |
                                         (tick % 1000 == 0 ? tickKeyF1 << ((tick / 1000) % 4) : 0));
    }
};

template <typename Driver>
bool record(const std::string& directory, const char* name, Driver driver, std::uint32_t seed,
            long ticks, int formatVersion = recordingFormatVersion) {
    RecordingHeader header;
    header.formatVersion = formatVersion;
    header.seed = seed;
    header.programVersion = recordingProgramVersion();
    header.map = builtInTrackMap();
    startDrive(header.map, seed);
    RecordingEncoder encoder(header);
    long contacts = 0;
    long slides = 0;
    for (long tick = 0; tick < ticks; ++tick) {
        const std::uint8_t keys = driver.keys(tick);
        const float x = car.x;
        const float y = car.y;
        const double speed = std::hypot(car.vx, car.vy);
        holdTickKeys(keys);
        tickDrive();
        const bool stayed = car.x == x && car.y == y && speed > 0.0;
        contacts += stayed;
        slides += !stayed && std::hypot(car.vx, car.vy) < 0.9 * speed;
        if (encoder.addTick(keys)) {
            encoder.closeBlock(driveStateHash());
        }
    }
    const std::uint64_t finalHash = driveStateHash();
    if (formatVersion == recordingFirstFormatVersion) {
        encoder.closeBlock(finalHash);
    } else {
        encoder.finish(finalHash);
    }

    const std::string base = directory + "/" + name;
    std::FILE* file = std::fopen((base + ".drv").c_str(), "wb");
    std::FILE* hash = std::fopen((base + ".hash").c_str(), "w");
    const std::vector<std::uint8_t>& bytes = encoder.completed();
    const bool written = file != nullptr && hash != nullptr &&
                         std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fprintf(hash, "%016" PRIx64 "\n", finalHash) > 0;
    if (file != nullptr)
        std::fclose(file);
    if (hash != nullptr)
        std::fclose(hash);
    std::printf("%s: %ld ticks, %zu bytes, %ld wall contacts, %ld slides, final state %016" PRIx64
                "\n",
                name, ticks, bytes.size(), contacts, slides, finalHash);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_recordings DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    const long minute = 4000;  // ticks of 15 ms
    const int first = recordingFirstFormatVersion;
    bool written =
        record(directory, "road_driver", RoadDriver(0.5, 7), 1765590000u, 3 * minute, first);
    written =
        record(directory, "random_keys", RandomKeys{{11}}, 12345u, 2 * minute, first) && written;
    written =
        record(directory, "wall_rider", WallRider{{3}}, 0xDEADBEEFu, 2 * minute, first) && written;
    written =
        record(directory, "weaving_driver", RoadDriver(1.0, 9), 2026121300u, minute) && written;
    if (!written) {
        std::fprintf(stderr, "make_recordings: cannot write into %s\n", directory.c_str());
        return 1;
    }
    return 0;
}
