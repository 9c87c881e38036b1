// The scene operations the shell calls: projection, one-time set-up and one frame. The
// program hands them to runProgram, which keeps them in the shell state; the shell's tests
// hand in stand-ins.
#pragma once

struct SceneCalls {
    void (*resizeView)(int width, int height);
    bool (*initRenderState)();
    bool (*drawFrame)();  // false: nothing was drawn, the last frame stays shown
};
