// A driver that follows the road as a player would, to measure how the car meets the walls.
// Each frame (15 ms) it steers toward the midpoint of the edge through which the road leaves
// the tile it is on, eases off while that point is more than 0.7 rad off the car's nose, and
// aims with a human error that changes every 30 frames. It prints laps an hour, the share of
// frames in which the car is nearly stopped (speed < 0.002) and the moves that touch or cross
// a wall. It drives the built-in map, or with --track a built-in track by its name or a track
// file.
//
//   road_driver [--heading-error=RAD] [--minutes=M] [--runs=N] [--seed=S] [--track NAME|FILE]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/tracks/track_choice.h"
#include "car/car.h"
#include "support/move_check.h"
#include "support/road_loop.h"
#include "track/track.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double framesPerMinute = 60.0 / 0.015;
constexpr int errorPeriod = 30;
constexpr double easeOffAngle = 0.7;
constexpr double stoppedSpeed = 0.002;

struct Options {
    double headingError = 0.0;
    double minutes = 10.0;
    int runs = 4;
    unsigned seed = 1;
    std::string track;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const char* value = equals == std::string::npos ? "" : argv[i] + equals + 1;
        char* end = nullptr;
        if (name == "--heading-error") {
            options.headingError = std::strtod(value, &end);
        } else if (name == "--minutes") {
            options.minutes = std::strtod(value, &end);
        } else if (name == "--runs") {
            options.runs = static_cast<int>(std::strtol(value, &end, 10));
        } else if (name == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value, &end, 10));
        } else if (name == "--track") {
            // --track=NAME or --track NAME
            options.track = equals == std::string::npos && i + 1 < argc ? argv[++i] : value;
            if (options.track.empty()) {
                return false;
            }
            continue;
        } else {
            return false;
        }
        if (end == value || *end != '\0') {
            return false;
        }
    }
    return options.headingError >= 0.0 && options.minutes > 0.0 && options.runs > 0;
}

struct RunResult {
    double laps = 0.0;
    long stoppedFrames = 0;
    long wallMoves = 0;
    long firstWallMove = -1;
};

RunResult drive(const Options& options, const TrackMap& map, const std::vector<MapTile>& road,
                unsigned seed) {
    const Track track(map);
    const CarPose start = startPose(map);
    Car car(start.x, start.y, start.heading, track);
    std::mt19937 random(seed);
    const long frames = std::lround(options.minutes * framesPerMinute);
    RoadProgress way{road};
    double aimError = 0.0;
    RunResult result;
    for (long frame = 0; frame < frames; ++frame) {
        way.follow(car.x, car.y);
        double targetX, targetY;
        way.target(targetX, targetY);
        if (frame % errorPeriod == 0) {
            aimError = options.headingError * (2.0 * (random() / 4294967296.0) - 1.0);
        }
        double off = std::atan2(targetY - car.y, targetX - car.x) + aimError - car.heading;
        off = std::remainder(off, 2.0 * pi);
        const double steer = static_cast<double>(0.05f);
        const double steering = off > steer / 2 ? steer : (off < -steer / 2 ? -steer : 0.0);
        const float throttle = std::fabs(off) > easeOffAngle ? -0.01f : 0.02f;

        const float oldX = car.x;
        const float oldY = car.y;
        car.update(throttle, steering);
        if (moveMeetsWall(track, oldX, oldY, car.x, car.y)) {
            if (result.firstWallMove < 0) {
                result.firstWallMove = frame;
            }
            ++result.wallMoves;
        }
        if (std::hypot(car.vx, car.vy) < stoppedSpeed) {
            ++result.stoppedFrames;
        }
    }
    result.laps = static_cast<double>(way.progress) / static_cast<double>(road.size());
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: road_driver [--heading-error=RAD] [--minutes=M] [--runs=N] "
                     "[--seed=S] [--track NAME|FILE]\n");
        return 2;
    }
    TrackMap map = builtInTrackMap();
    if (!options.track.empty()) {
        TrackFile chosen;
        std::string refusal;
        if (!chooseTrack(options.track, chosen, refusal)) {
            std::fprintf(stderr, "%s\n", refusal.c_str());
            return 2;
        }
        map = chosen.map;
    }
    // The road from the start tile onward in the start's direction.
    const std::vector<MapTile> road = walkRoad(startTile(map), tileAhead(map), map);
    const long frames = std::lround(options.minutes * framesPerMinute);
    const double hours = options.minutes / 60.0;
    double laps = 0.0;
    long stopped = 0;
    long wallMoves = 0;
    int runsThroughWalls = 0;
    std::printf("heading error %.2f rad, %d runs of %.1f minutes (%ld frames), %zu road tiles\n",
                options.headingError, options.runs, options.minutes, frames, road.size());
    for (int run = 0; run < options.runs; ++run) {
        const RunResult result =
            drive(options, map, road, options.seed + static_cast<unsigned>(run));
        std::printf(
            "  run %d: %.2f laps an hour, %.1f%% of frames nearly stopped, %ld moves "
            "through a wall",
            run + 1, result.laps / hours, 100.0 * result.stoppedFrames / frames, result.wallMoves);
        if (result.firstWallMove >= 0) {
            std::printf(" (the first in frame %ld, after %.0f s)", result.firstWallMove,
                        result.firstWallMove * 0.015);
            ++runsThroughWalls;
        }
        std::printf("\n");
        laps += result.laps;
        stopped += result.stoppedFrames;
        wallMoves += result.wallMoves;
    }
    std::printf(
        "laps an hour %.1f, nearly stopped %.2f%% of frames, moves through a wall %ld "
        "(in %d of %d runs)\n",
        laps / (hours * options.runs), 100.0 * stopped / (frames * options.runs), wallMoves,
        runsThroughWalls, options.runs);
    return 0;
}
