#include "replay/recording_writer.h"

#include <sys/stat.h>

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
    close();
}

namespace {

// The file a path names, as far as the system tells one from another (where it does not, as
// on Windows, every file is the same and a write to a file taken away fails instead).
bool fileIdentity(const std::string& path, RecordingFile::Identity& identity) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return false;
    }
    identity = {static_cast<std::uint64_t>(status.st_dev),
                static_cast<std::uint64_t>(status.st_ino)};
    return true;
}

}  // namespace

bool RecordingFile::open(const std::string& path, std::string& error) {
    close();
    name = path;
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot record to " + path + ": " + std::strerror(errno);
        return false;
    }
    identityKnown = fileIdentity(path, opened);
    return true;
}

void RecordingFile::close() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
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
    const int reason = errno;
    bytes.clear();
    // A file deleted or replaced while it is written takes the writes without a fault, into
    // a file no one can open.
    Identity now;
    const bool stillThere = !identityKnown || (fileIdentity(name, now) && now == opened);
    if (!written || !stillThere) {
        error = "recording to " + name + " stopped: " +
                (!written && reason != 0 ? std::strerror(reason)
                 : !written              ? "the file could not be written"
                                         : "the file was removed or replaced");
        close();
        return false;
    }
    return true;
}
