#include "app/options/drive_options.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "app/tracks/track_choice.h"
#include "replay/drive_session.h"
#include "scene/drive.h"
#include "scene/frame.h"
#include "track/track_map.h"

int prepareDrive(const CommandLine& command, std::FILE* out, std::FILE* err, bool (*&frame)(),
                 void (*beforeOutput)()) {
    frame = drawFrame;
    const bool plays = command.action == CommandLineAction::play;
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
        startDrive(chosen.map, static_cast<std::uint32_t>(std::time(nullptr)));
    }
    if (plays) {
        return -1;
    }
    const RecordingOption option =
        command.action == CommandLineAction::record   ? RecordingOption::record
        : command.action == CommandLineAction::replay ? RecordingOption::replay
                                                      : RecordingOption::verify;
    return prepareRecordingOption(option, command.file, chosen.map, out, err, frame);
}
