// A new drive started in the middle of one (a track chosen in the page): nothing the drive
// before held is left, from any input source, and its recording starts again on the new map.
#include "app/options/new_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/input/camera_presses.h"
#include "app/input/input_state.h"
#include "app/input/key_sources.h"
#include "app/input/touch_controls.h"
#include "app/tracks/built_in_tracks.h"
#include "common/key_table.h"
#include "replay/drive_session.h"
#include "replay/recording_format.h"
#include "scene/drive.h"
#include "scene/world.h"
#include "sound/sound_channel.h"
#include "support/gl_recorder.h"
#include "support/world_reset.h"

namespace {

bool anyKeyHeld() {
    return std::any_of(std::begin(keyStates), std::end(keyStates), [](bool held) { return held; });
}

TEST(NewDrive, LeavesNothingHeldAndRecordsTheNewTrack) {
    glRecorder::reset();
    glRecorder::setCountOnly(true);
    resetWorld();
    ASSERT_TRUE(startRecording("", true, builtInTrackMap(), stderr));
    // A drive under way on the built-in track, with every source holding something: the
    // keyboard Up, a pad A and Y, the touch controls Left (and a tap on Right not yet ticked),
    // two camera presses waiting; and the car has just met a wall.
    setKeyboardKey(VK_UP, true);
    for (int tick = 0; tick < 5; ++tick) {
        drawRecordedFrame();
    }
    PadSlots pads;
    pads[1].connected = true;
    setPadButton(pads[1], PadA, true);
    setPadButton(pads[1], PadY, true);
    pollPads(pads, inputState.pads);
    setTouchHolds(TouchSteerLeft | TouchSteerRight);
    setTouchHolds(TouchSteerLeft);
    applyTouchControls();
    setTouchHolds(TouchSteerLeft | TouchSteerRight);
    setTouchHolds(TouchSteerLeft);
    pressNextCamera();
    pressNextCamera();
    publishSoundTick(0.05, 0.05f, 0.05f);
    const SoundTargets before = currentSoundTargets();
    ASSERT_TRUE(keyStates[VK_UP] && keyStates[VK_LEFT]);

    const TrackMap& esses = findBuiltInTrack("esses")->track.map;
    startNewDrive(esses, 9);

    EXPECT_FALSE(anyKeyHeld());
    const InputState clean;
    EXPECT_EQ(std::memcmp(inputState.keyboardKeys, clean.keyboardKeys, sizeof clean.keyboardKeys),
              0);
    EXPECT_EQ(inputState.padKeys | inputState.touchKeys | inputState.cameraPressKeys, KeySet{});
    EXPECT_EQ(inputState.pads.memory[1].yWasHeld, false);
    // Nothing waits for the next tick either: no tap, no camera press.
    applyTouchControls();
    applyCameraPresses();
    EXPECT_FALSE(anyKeyHeld());
    // The game's state is the new track's start, and the engine idles with no knock.
    EXPECT_EQ(trackMapHash(drivenTrackMap()), trackMapHash(esses));
    EXPECT_EQ(car.x, startPose(esses).x);
    EXPECT_EQ(car.vx, 0.0f);
    const SoundTargets idle = currentSoundTargets();
    EXPECT_LT(idle.loudness, before.loudness);
    EXPECT_EQ(idle.knockLevel, 0u);

    // The recording holds the new drive only: the new map, and the ticks from here.
    for (int tick = 0; tick < 3; ++tick) {
        drawRecordedFrame();
    }
    finishRecording();
    Recording recorded;
    RecordingError error;
    ASSERT_TRUE(readRecording(recordedBytes().data(), recordedBytes().size(), recorded, error))
        << error.what;
    EXPECT_EQ(recorded.mapHash, trackMapHash(esses));
    EXPECT_EQ(recorded.header.seed, 9u);
    EXPECT_EQ(recorded.keys.size(), 3u);

    resetWorld();
    glRecorder::reset();
}

}  // namespace
