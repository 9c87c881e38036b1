/*
 * Helpers over C stdio that move whole files and streams to and from strings in binary mode.
 */
#include "support/temp_files.h"

namespace {

std::string readAll(std::FILE* file) {
    std::string bytes;
    char chunk[4096];
    // fread returning 0 ends the loop, whether at end of file or on an error.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.append(chunk, got);
    }
    return bytes;
}

}  // namespace

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, so the file is always closed. Either failure gives
    // false.
    return std::fclose(file) == 0 && written;
}

std::string fileBytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {};
    }
    std::string bytes = readAll(file);
    std::fclose(file);
    return bytes;
}

std::string streamText(std::FILE* stream) {
    // After writing, the position is at the end. rewind moves it back to the start and also clears
    // the stream's error and end-of-file flags.
    std::rewind(stream);
    return readAll(stream);
}
