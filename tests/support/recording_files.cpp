/*
 * Loads a recording's bytes from disk and parses them with readRecording, reporting a parse
 * failure as a non-fatal test failure.
 */
#include "support/recording_files.h"

#include <gtest/gtest.h>

#include <cstdio>

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // A file that cannot be opened yields no bytes, the same as an empty file.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(file);
    }
    return bytes;
}

Recording read(const std::vector<std::uint8_t>& bytes) {
    Recording recording;
    RecordingError error;
    // EXPECT_TRUE does not stop the test, so on failure the recording comes back as readRecording
    // left it.
    EXPECT_TRUE(readRecording(bytes.data(), bytes.size(), recording, error)) << error.what;
    return recording;
}
