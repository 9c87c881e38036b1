// A recording as a drive link holds it and back. A link carries a whole drive (one that
// ended with its end block) and only every 16th block's state hash: the others are given back
// by replaying the drive, which also proves them. So a recording goes into a link only when
// this program replays it to every one of its hashes, and a link gives back its recording
// only when the replay meets every hash it keeps: then the bytes are the recording's own.
#pragma once

#include <string>
#include <vector>

#include "replay/drive_link.h"
#include "replay/recording_format.h"

// The link's value for a whole recording (`builtIn` names the tracks that go by name). On a
// refusal (not whole, not replayed the same, too long for a link) `refusal` says why in words
// for the player and the value is empty.
bool driveLinkForRecording(const Recording& recording, const std::vector<NamedTrackMap>& builtIn,
                           std::string& value, std::string& refusal);

// The recording a link's drive gives back: every block with its hash, and the end block.
// False, with `refusal` naming the first tick whose state differs, when this program does not
// replay the drive to the hashes the link keeps.
bool recordingFromSharedDrive(const SharedDrive& drive, Recording& recording, std::string& refusal);

// The drive as a recording to watch or verify with no replay first: its checks are the kept
// hashes and the final state, its end the drive's.
Recording checkedSharedDrive(const SharedDrive& drive);
