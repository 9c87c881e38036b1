/*
 * Picks the track for a drive. chooseTrack tries a built-in name first, then a file at that path
 * through readTrackFile. When both fail and the word has no slash or dot, it replaces the file's
 * refusal with one about a misspelt name. listTracks prints the built-in list and turns a failed
 * write into exit code 1.
 */
#include "app/tracks/track_choice.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/tracks/built_in_tracks.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A path as it can be shown on one line: control bytes become \xNN.
std::string printablePath(const std::string& path) {
    std::string shown;
    for (const char c : path) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL are escaped, while bytes from 0x80 up pass unchanged, so a
        // UTF-8 name stays readable; a newline, for example, shows as \x0A.
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

bool readTrackFile(const std::string& path, TrackFile& track, std::string& refusal) {
    const std::string named = "drive: " + printablePath(path) + ": ";
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        refusal = named + "cannot be opened: " + std::strerror(errno);
        return false;
    }
    // One byte past the limit tells a file that is too large without reading all of it.
    std::string text(maxTrackFileSize + 1, '\0');
    const std::size_t size = std::fread(&text[0], 1, text.size(), file.get());
    if (std::ferror(file.get())) {
        refusal = named + "cannot be read: " + std::strerror(errno);
        return false;
    }
    // Cut to the bytes actually read, so a file at the limit carries no trailing zeros and one
    // past it keeps its single extra byte.
    text.resize(size);
    TrackFault fault;
    if (!readTrack(text, track, fault)) {
        refusal = named + describeFault(fault);
        return false;
    }
    return true;
}

bool chooseTrack(const std::string& nameOrPath, TrackFile& track, std::string& refusal) {
    if (const BuiltInTrack* builtIn = findBuiltInTrack(nameOrPath)) {
        track = builtIn->track;
        return true;
    }
    if (readTrackFile(nameOrPath, track, refusal)) {
        return true;
    }
    // A word that is neither a name nor a file is most likely a misspelt name.
    if (nameOrPath.find_first_of("/.") == std::string::npos) {
        // Cleared so that a value left over from the first attempt cannot pass for ENOENT. Only a
        // missing file gets the misspelt-name refusal; otherwise readTrackFile's refusal stands.
        errno = 0;
        const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(nameOrPath.c_str(), "rb"));
        if (!file && errno == ENOENT) {
            refusal = "drive: " + printablePath(nameOrPath) +
                      ": no built-in track of that name (drive --tracks lists them) and no such "
                      "file";
        }
    }
    return false;
}

int listTracks(std::FILE* out, std::FILE* err) {
    for (const BuiltInTrack& builtIn : builtInTracks()) {
        std::fprintf(out, "%-12s %s: %s\n", builtIn.id.c_str(), builtIn.track.name.c_str(),
                     builtIn.track.about.c_str());
    }
    // Flushing makes a failed write show up here, while the exit code can still report it.
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fprintf(err, "drive: cannot write the answer: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
