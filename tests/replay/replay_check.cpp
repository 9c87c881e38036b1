// The recorded drives and the own sine and cosine, checked on a build that has no window:
// the same program natively, for the web under node and for Windows under Wine.
//
//   replay_check --verify FILE      as drive --verify FILE (exit 0, 1 or 2)
//   replay_check --trig-hash [N]    a hash of the own sine and cosine of N arguments
//                                   (default ten million), which every build must print alike
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/exact_trig.h"
#include "common/fnv_hash.h"
#include "replay/drive_session.h"

namespace {

// The arguments: angles over four turns either way, spread by the program's own generator
// formula, with every 16th one a double next to a multiple of a quarter turn.
std::uint64_t trigHash(long count) {
    FnvHash hash;
    std::uint32_t state = 20261213u;
    for (long i = 0; i < count; ++i) {
        state = state * 214013u + 2531011u;
        const std::uint32_t high = state >> 16;
        state = state * 214013u + 2531011u;
        const double unit = ((static_cast<double>(high) * 65536.0) + (state >> 16)) / 4294967296.0;
        double x = (unit * 2.0 - 1.0) * 25.132741228718345;
        if (i % 16 == 0) {
            const double quarter =
                1.5707963267948966 * static_cast<double>(static_cast<int>(high % 33) - 16);
            x = quarter + (static_cast<double>(state >> 16) - 32768.0) * 0x1p-52 *
                              (quarter == 0.0 ? 0x1p-40 : quarter);
        }
        hash.add(exactSin(x));
        hash.add(exactCos(x));
    }
    return hash.value;
}

int usage() {
    std::fprintf(stderr, "usage: replay_check --verify FILE | --trig-hash [N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--verify") == 0) {
        return verifyRecordingFile(argv[2], stdout, stderr);
    }
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--trig-hash") == 0) {
        long count = 10000000;
        if (argc == 3) {
            char* end = nullptr;
            count = std::strtol(argv[2], &end, 10);
            if (end == argv[2] || *end != '\0' || count < 1 || count > 1000000000) {
                return usage();
            }
        }
        std::printf("sin and cos of %ld arguments: hash %016" PRIx64 "\n", count, trigHash(count));
        return 0;
    }
    return usage();
}
