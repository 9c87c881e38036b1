/*
 * A fixed table of the ways opening the window can fail. Each row names the platform call the fake
 * is told to fail, the message box text expected, and whether teardown precedes it. Only the
 * registerClass row expects no teardown first.
 */
#include "support/creation_failures.h"

const std::vector<CreationFailure>& creationFailures() {
    // Built once, on the first call, and shared by reference afterwards.
    static const std::vector<CreationFailure> rows = {
        {"registerClass", "Failed To Register The Window Class.", false},
        {"createWindowEx", "Window Creation Error.", true},
        // WM_CREATE cannot start the frame timer: the window is refused.
        {"setTimer", "Window Creation Error.", true},
        {"getDC", "Can't Create A GL Device Context.", true},
        {"choosePixelFormat", "Can't Find A Suitable PixelFormat.", true},
        {"setPixelFormat", "Can't Set The PixelFormat.", true},
        {"createContext", "Can't Create A GL Rendering Context.", true},
        {"makeCurrent", "Can't Activate The GL Rendering Context.", true},
        {"initRenderState", "Initialization Failed.", true},
    };
    return rows;
}
