// A scripted drive: the car is driven through FRAMES frames (default 100,000) of random key
// input, held for a while at a time as a player would, and a hash of its whole state after
// every frame is printed with the final state. Builds natively and for the web; both builds
// must print the same line, bit for bit.
//
//   state_hash_drive [FRAMES]
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "car/car.h"
#include "common/fnv_hash.h"
#include "track/track.h"

namespace {

// The program's own generator, so both builds draw the same inputs.
struct Inputs {
    std::uint32_t state = 20261212;
    std::uint32_t next() {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    }
};

}  // namespace

int main(int argc, char** argv) {
    long frames = 100000;
    if (argc > 1) {
        char* end = nullptr;
        frames = std::strtol(argv[1], &end, 10);
        if (end == argv[1] || *end != '\0' || frames < 1 || frames > 100000000) {
            std::fprintf(stderr, "usage: state_hash_drive [FRAMES (1 to 100000000)]\n");
            return 2;
        }
    }
    // The keys' increments: Up, Down (easing off), none; Left, Right, none.
    const float throttles[] = {0.02f, -0.01f, 0.0f};
    const double steerings[] = {double(0.05f), -double(0.05f), 0.0};

    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    Inputs inputs;
    FnvHash hash;
    float throttle = 0.0f;
    double steering = 0.0;
    for (long frame = 0; frame < frames; ++frame) {
        if (frame % 20 == 0) {
            const std::uint32_t pick = inputs.next();
            throttle = throttles[pick % 4 == 3 ? 1 : (pick % 4 == 2 ? 2 : 0)];
            steering = steerings[inputs.next() % 3];
        }
        car.update(throttle, steering);
        hash.add(car.x);
        hash.add(car.y);
        hash.add(car.vx);
        hash.add(car.vy);
        hash.add(car.throttle);
        hash.add(car.heading);
    }
    std::printf("frames %ld hash %016" PRIx64 " x %.9g y %.9g heading %.17g\n", frames, hash.value,
                double(car.x), double(car.y), car.heading);
    return 0;
}
