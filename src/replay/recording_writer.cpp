#include "replay/recording_writer.h"

#include <cerrno>
#include <cstring>

RecordingEncoder::RecordingEncoder(const RecordingHeader& header)
    : done(encodeRecordingHeader(header)) {}

bool RecordingEncoder::addTick(std::uint8_t keys) {
    block.push_back(keys);
    ++tickCount;
    return block.size() == recordingBlockTicks;
}

void RecordingEncoder::closeBlock(std::uint64_t stateHash) {
    if (block.empty()) {
        return;
    }
    appendRecordingBlock(done, block.data(), block.size(), stateHash);
    block.clear();
}

void RecordingEncoder::finish(std::uint64_t stateHash) {
    closeBlock(stateHash);
    appendRecordingEnd(done, RecordingEnd{tickCount, stateHash});
}

RecordingFile::~RecordingFile() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

bool RecordingFile::open(const std::string& path, std::string& error) {
    name = path;
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot record to " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool RecordingFile::write(RecordingEncoder& encoder, std::string& error) {
    std::vector<std::uint8_t>& bytes = encoder.completed();
    if (file == nullptr || bytes.empty()) {
        bytes.clear();
        return file != nullptr;
    }
    errno = 0;
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    bytes.clear();
    if (!written) {
        const int reason = errno;
        error = "recording to " + name + " stopped: " +
                (reason != 0 ? std::strerror(reason) : "the file could not be written");
        std::fclose(file);
        file = nullptr;
        return false;
    }
    return true;
}
