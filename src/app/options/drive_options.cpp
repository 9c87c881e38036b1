/*
 * Decides from the command line whether the program ends before any window or goes on to drive,
 * and with which frame function. Answers and refusals return at once, and a named track starts a
 * new drive seeded from the clock. With --share the drive records into memory, and drive links and
 * files are handled for replay and verify. The --share settings are kept in a file-level struct so
 * that finishDrive, called after the drive, can print the link.
 */
#include "app/options/drive_options.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "app/options/drive_links.h"
#include "app/options/new_drive.h"
#include "app/tracks/track_choice.h"
#include "replay/drive_session.h"
#include "scene/frame.h"
#include "track/track_map.h"

namespace {

// --share: the address its link is printed after, once the drive ends; kept from the start of
// the program's one drive to its end.
struct Sharing {
    bool asked = false;
    std::string address;
    bool toFile = false;
    void (*beforeOutput)() = nullptr;
};
Sharing sharing;

}  // namespace

int prepareDrive(const CommandLine& command, std::FILE* out, std::FILE* err, bool (*&frame)(),
                 void (*beforeOutput)()) {
    frame = drawFrame;
    const bool plays = command.action == CommandLineAction::play;
    // Every action but play may print something, so the console hook runs first; play reaches it
    // only when a track is named.
    if (!plays && beforeOutput != nullptr) {
        beforeOutput();
    }
    switch (command.action) {
        case CommandLineAction::listTracks:
            return listTracks(out, err);
        case CommandLineAction::play:
        case CommandLineAction::record:
        case CommandLineAction::replay:
        case CommandLineAction::verify:
            break;
        default:
            return answerCommandLine(command, out, err);
    }

    // A track that cannot be driven ends the program before any window.
    TrackFile chosen;
    // Without --track the built-in map is the one recorded, and startNewDrive is not called.
    chosen.map = builtInTrackMap();
    if (!command.track.empty()) {
        if (beforeOutput != nullptr) {
            beforeOutput();
        }
        std::string refusal;
        if (!chooseTrack(command.track, chosen, refusal)) {
            std::fprintf(err, "%s\n", refusal.c_str());
            return 2;
        }
        startNewDrive(chosen.map, static_cast<std::uint32_t>(std::time(nullptr)));
    }
    sharing = Sharing{command.share, command.shareAddress, !command.file.empty(), beforeOutput};
    // Sharing a replayed or verified drive takes the path below; play and record with --share both
    // record into memory and draw through the recording frame.
    if (command.share && command.action != CommandLineAction::replay &&
        command.action != CommandLineAction::verify) {
        // Kept in memory for the link (and written to the file of --record, if given).
        startRecording(command.file, true, chosen.map, err);
        frame = drawRecordedFrame;
        return -1;
    }
    if (plays) {
        return -1;
    }
    // A record argument is always a file name, never a link.
    if (command.action != CommandLineAction::record && isDriveLink(command.file)) {
        if (beforeOutput != nullptr) {
            beforeOutput();
        }
        Recording linked;
        if (!loadDriveLink(command.file, linked, err)) {
            return 2;
        }
        if (command.action == CommandLineAction::verify) {
            return reportVerification("the drive link", linked, out, err);
        }
        startReplay(linked, err);
        frame = drawReplayedFrame;
        return -1;
    }
    const RecordingOption option =
        command.action == CommandLineAction::record   ? RecordingOption::record
        : command.action == CommandLineAction::replay ? RecordingOption::replay
                                                      : RecordingOption::verify;
    return prepareRecordingOption(option, command.file, chosen.map, out, err, frame);
}

int finishDrive(int exitCode, std::FILE* out, std::FILE* err) {
    exitCode = finishRecording(exitCode);
    if (!sharing.asked) {
        return exitCode;
    }
    if (sharing.beforeOutput != nullptr) {
        sharing.beforeOutput();
    }
    const bool shared = printDriveLink(recordedBytes(), sharing.address, sharing.toFile, out, err);
    // A failed link turns only a good exit into 1; an exit that is already failing keeps its own
    // code.
    return exitCode == 0 && !shared ? 1 : exitCode;
}
