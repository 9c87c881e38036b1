// The track a drive takes from its command line: a built-in track by name or a track file,
// read and driven (and recorded) in place of the original; what cannot be driven refused.
#include "app/options/drive_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/tracks/built_in_tracks.h"
#include "app/tracks/track_choice.h"
#include "replay/drive_session.h"
#include "replay/recording_format.h"
#include "scene/drive.h"
#include "scene/frame.h"
#include "support/gl_recorder.h"
#include "support/temp_files.h"
#include "support/world_reset.h"
#include "track/track_file.h"
#include "track/track_map.h"

namespace {

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    EXPECT_TRUE(writeWholeFile(path, text)) << path;
    return path;
}

const TrackMap& builtInMap(const char* id) {
    return findBuiltInTrack(id)->track.map;
}

// A track file that names no built-in track: the esses with another name.
std::string essesFile() {
    TrackFile esses = findBuiltInTrack("esses")->track;
    esses.name = "My esses";
    return writeFile("drive_options_esses.txt", writeTrack(esses));
}

TEST(TrackChoice, ANameOrAFileIsTakenAndWhatCannotBeDrivenRefused) {
    const std::string file = essesFile();
    const std::string bad = writeFile("drive_options_bad.txt", "# name: bad\n.\n");
    struct Case {
        std::string choice;
        bool taken;
        const char* map;    // the built-in track whose map it is, when taken
        const char* words;  // in the refusal, when not
    };
    const Case cases[] = {
        {"speedway", true, "speedway", ""},
        {file, true, "esses", ""},
        {bad, false, nullptr, "drive_options_bad.txt: line"},
        {"speedwya", false, nullptr, "speedwya: no built-in track of that name"},
        {"/nonexistent-directory/track.txt", false, nullptr, "cannot be opened"},
    };
    for (const Case& c : cases) {
        TrackFile track;
        track.map = builtInTrackMap();
        std::string refusal;
        EXPECT_EQ(chooseTrack(c.choice, track, refusal), c.taken) << c.choice << ": " << refusal;
        if (c.taken) {
            EXPECT_EQ(trackMapHash(track.map), trackMapHash(builtInMap(c.map))) << c.choice;
        } else {
            EXPECT_EQ(refusal.rfind("drive: ", 0), 0u) << refusal;
            EXPECT_NE(refusal.find(c.words), std::string::npos) << refusal;
            EXPECT_EQ(trackMapHash(track.map), trackMapHash(builtInTrackMap())) << c.choice;
        }
    }
    std::remove(file.c_str());
    std::remove(bad.c_str());
}

// --track puts the chosen track in place of the original before the first frame, for a drive
// and for a recorded one; a track that cannot be driven ends the program with 2.
TEST(DriveOptions, TheChosenTrackIsTheOneDriven) {
    const std::string file = essesFile();
    const std::string recording = ::testing::TempDir() + "drive_options.drv";
    struct Case {
        CommandLineAction action;
        std::string track;
        const char* map;
    };
    const Case cases[] = {
        {CommandLineAction::play, "octagon", "octagon"},
        {CommandLineAction::play, file, "esses"},
        {CommandLineAction::record, "grand-tour", "grand-tour"},
    };
    glRecorder::reset();
    glRecorder::setCountOnly(true);
    for (const Case& c : cases) {
        resetWorld();
        const CommandLine command{c.action, {}, c.track, recording};
        bool (*frame)() = nullptr;
        EXPECT_EQ(prepareDrive(command, stdout, stderr, frame), -1) << c.track;
        EXPECT_EQ(trackMapHash(drivenTrackMap()), trackMapHash(builtInMap(c.map))) << c.track;
        if (c.action == CommandLineAction::record) {
            ASSERT_EQ(frame, drawRecordedFrame);
            frame();
            EXPECT_EQ(finishRecording(0), 0);
            Recording recorded;
            ASSERT_TRUE(loadRecording(recording, recorded, stderr));
            EXPECT_EQ(recorded.mapHash, trackMapHash(builtInMap(c.map)));
            std::remove(recording.c_str());
        } else {
            EXPECT_EQ(frame, drawFrame);
        }
    }

    resetWorld();
    std::FILE* err = std::tmpfile();
    const CommandLine refused{CommandLineAction::play, {}, "speedwya", {}};
    bool (*frame)() = nullptr;
    EXPECT_EQ(prepareDrive(refused, stdout, err, frame), 2);
    EXPECT_NE(streamText(err).find("speedwya"), std::string::npos);
    std::fclose(err);
    EXPECT_EQ(trackMapHash(drivenTrackMap()), trackMapHash(builtInTrackMap()));
    std::remove(file.c_str());
    glRecorder::reset();
    resetWorld();
}

}  // namespace
