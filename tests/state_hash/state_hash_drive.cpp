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

#include "car/car.h"
#include "drive_script.h"
#include "track/track.h"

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
    const Track track;
    Car car(1.35f, -1.0f, 1.5707964f, track);
    DriveScript script;
    Hash hash;
    for (long frame = 0; frame < frames; ++frame) {
        script.step(frame);
        car.update(script.throttle, script.steering);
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
