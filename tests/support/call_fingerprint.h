// One number for a whole stream of GL calls: where the exact stream is the behaviour (the
// set-up's fixed state, a frame), a test keeps its fingerprint instead of restating every call.
#pragma once

#include <cstdint>
#include <vector>

#include "support/gl_recorder.h"

// FNV-1a over each call's name, the bit pattern of each argument and any image it carries:
// any change of a call, an argument's last bit or the order gives another value.
std::uint64_t callFingerprint(const std::vector<GlCall>& calls);
