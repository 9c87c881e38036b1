/*
 * Tells drive links from file names by whether a link value can be found in the argument, reads
 * one into a recording, and prints a finished in-memory recording as a link, rewriting its refusal
 * when no file was recorded.
 */
#include "app/options/drive_links.h"

#include "app/options/link_track_names.h"
#include "replay/shared_drive.h"

bool isDriveLink(const std::string& argument) {
    return driveLinkValueStart(argument) != std::string::npos;
}

bool loadDriveLink(const std::string& argument, Recording& recording, std::FILE* err) {
    const std::size_t start = driveLinkValueStart(argument);
    SharedDrive drive;
    DriveLinkError error;
    if (!readDriveLinkValue(std::string_view(argument).substr(start), linkTrackNames(), drive,
                            error)) {
        // The character is counted from the start of the whole argument: the value's offset plus
        // the reader's position within it.
        std::fprintf(err, "drive: the drive link, character %zu: %s\n", start + error.character,
                     error.what.c_str());
        return false;
    }
    recording = checkedSharedDrive(drive);
    return true;
}

bool printDriveLink(const std::vector<std::uint8_t>& bytes, const std::string& address,
                    bool recordedToFile, std::FILE* out, std::FILE* err) {
    Recording recording;
    RecordingError error;
    std::string value;
    std::string refusal;
    if (!readRecording(bytes.data(), bytes.size(), recording, error)) {
        refusal = error.what;
    } else if (driveLinkForRecording(recording, linkTrackNames(), value, refusal)) {
        std::fprintf(out, "%s%s%s\n", address.c_str(), std::string(driveFragmentStart).c_str(),
                     value.c_str());
        // Success also needs the output to flush, so a link lost on a full or closed stream fails.
        return std::fflush(out) == 0;
    }
    // Without --record there is no file to share: say how to keep the next one.
    const std::string fileAdvice = "share the file instead";
    const std::size_t advice = refusal.find(fileAdvice);
    // Only the first occurrence of the phrase is replaced.
    if (!recordedToFile && advice != std::string::npos) {
        refusal.replace(advice, fileAdvice.size(), "keep such a drive with --record FILE");
    }
    std::fprintf(err, "drive: no link for this drive: %s\n", refusal.c_str());
    return false;
}
