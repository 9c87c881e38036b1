// A stream of GL calls kept as a readable log beside the tests, one call a line (with every
// digit needed to tell its arguments apart; an image as the count and hash of its bytes; an
// array draw as the calls that draw the same, indented below it).
// Where the exact stream is the behaviour (the set-up's fixed state, a frame), a test
// compares its calls with the log line by line, so a change shows the first call that
// differs. With DRIVE_WRITE_CALL_LOGS set in the environment the log is written instead, to
// be looked over and committed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gl_recorder.h"

// The log's lines for `calls`.
std::vector<std::string> callLogLines(const std::vector<GlCall>& calls);

// Whether `calls` are the log named `name` (a file in tests/call_logs); the failure names the
// first line that differs, with what the log holds and what came.
testing::AssertionResult matchesCallLog(const std::vector<GlCall>& calls, const std::string& name);
