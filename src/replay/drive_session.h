// What the programs do with recordings: record the drive being played, replay one in the
// window, verify one with no window. The recorded and replayed frames take the place of the
// scene's drawFrame in the calls handed to the shell.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "replay/recording_format.h"

enum class RecordingOption { record, replay, verify };

// The program's exit code when the drive went well but its recording could not be written
// whole (the file could not be created, the disk filled, the file was taken away).
constexpr int recordingFailedExitCode = 3;

// Carries out a recording option of the command line before any window: --verify FILE is
// answered here and its exit code returned; for --record (of a drive on `map`) and --replay
// `frame` becomes the frame to run and -1 is returned, or 2 for a recording that cannot be
// replayed (a replay drives on the recording's own map).
int prepareRecordingOption(RecordingOption option, const std::string& file, const TrackMap& map,
                           std::FILE* out, std::FILE* err, bool (*&frame)());

// The program's version as recordings name it.
const char* recordingProgramVersion();

// Reads and checks a recording file. On failure prints one line to `err` naming the file,
// what is wrong and at which byte, and returns false.
bool loadRecording(const std::string& path, Recording& recording, std::FILE* err);

// `drive --verify FILE`: prints whether the recording is the same drive, and whether the file
// is whole. Returns 0 for the same drive, 1 when a state differs (the first such tick is
// printed), 2 for a file that is not a recording this program can play, or one cut short
// (after saying whether the ticks it holds are the same drive, the tick and the byte where it
// stops are named on `err`).
int verifyRecordingFile(const std::string& path, std::FILE* out, std::FILE* err);

// Records the drive on `map` from its first frame: into the file at `path` when it is not
// empty, and into memory when `keepInMemory` is set. A file that cannot be created or written
// is reported on `err` once, naming it, when it fails, and the drive goes on without it.
// Returns false when the file could not be created.
bool startRecording(const std::string& path, bool keepInMemory, const TrackMap& map,
                    std::FILE* err);

// One frame of a recorded drive: the keys read, drawFrame, and every 64 ticks the block out.
bool drawRecordedFrame();

// Whether a drive is being recorded (until finishRecording).
bool recordingDrive();

// Ends the recording with the ticks since the last block and the end block (a drive that
// never drew a frame is recorded as one of no ticks); a recording kept in memory is then
// complete. Returns `exitCode`, or recordingFailedExitCode in place of 0 when the file could
// not be written whole.
int finishRecording(int exitCode = 0);

// The recording kept in memory (empty when none).
const std::vector<std::uint8_t>& recordedBytes();

// Replays `recording` in the window from the next frame: its keys drive the car, while the
// viewer's F1 to F4 still switch the camera. A state that differs from the recording's is
// reported on `err`, once.
void startReplay(const Recording& recording, std::FILE* err);

// One frame of the replay. Past the end nothing is drawn and false is returned: the shell
// then leaves the last frame on the screen.
bool drawReplayedFrame();

// Whether the replay has played all its ticks.
bool replayEnded();
