/*
 * Folds a recorded list of GL calls into one 64-bit FNV-1a value. For each call in order,
 * callFingerprint feeds mix the name with its terminating zero, then each argument's eight bytes,
 * then the pixel bytes.
 */
#include "support/call_fingerprint.h"

#include <cstring>

namespace {

// One FNV-1a step per byte: xor the byte in, then multiply by the 64-bit prime, wrapping modulo
// 2^64.
void mix(std::uint64_t& hash, const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3u;
    }
}

}  // namespace

std::uint64_t callFingerprint(const std::vector<GlCall>& calls) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const GlCall& call : calls) {
        // The terminating zero keeps "glEnable" + args apart from a longer name.
        mix(hash, reinterpret_cast<const unsigned char*>(call.name.c_str()), call.name.size() + 1);
        for (const double arg : call.args) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &arg, sizeof bits);
            unsigned char bytes[8];
            for (int byte = 0; byte < 8; ++byte) {
                // Bytes are taken low byte first, so the value does not depend on the host's byte
                // order.
                bytes[byte] = static_cast<unsigned char>(bits >> (8 * byte));
            }
            mix(hash, bytes, sizeof bytes);
        }
        mix(hash, call.pixels.data(), call.pixels.size());
    }
    return hash;
}
