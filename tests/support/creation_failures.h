// Every way opening the window can fail on the recording platform: the call made to fail,
// the message it gives and whether teardown runs before that message.
#pragma once

#include <vector>

struct CreationFailure {
    const char* failingCall;
    const char* text;
    bool teardownFirst;
};

const std::vector<CreationFailure>& creationFailures();
