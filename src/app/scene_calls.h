// The scene operations the shell calls: projection, one-time set-up and one frame. They are
// reached through this table so the shell's tests can stand in for them.
#pragma once

struct SceneCalls {
    void (*resizeView)(int width, int height);
    bool (*initRenderState)();
    bool (*drawFrame)();
};

// Starts out holding the scene's own operations.
extern SceneCalls sceneCalls;
