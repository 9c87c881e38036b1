// The exit codes the shell itself gives: a drive that ran and ended, or a start that failed.
#pragma once

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1;
