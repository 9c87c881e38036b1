// 64-bit FNV-1a, the program's hash for exact states and recordings: simple, the same on
// every platform, and sensitive to every bit of what it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct FnvHash {
    std::uint64_t value = 1469598103934665603ull;

    void addBytes(const unsigned char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }

    // The bytes of a value as they lie in memory (little-endian on every platform built).
    template <typename T>
    void add(const T& field) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &field, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
};
