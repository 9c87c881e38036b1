// Recordings in the tests: a file's bytes, and bytes read as a recording (a failure to read
// fails the test).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/recording_format.h"

std::vector<std::uint8_t> readFile(const std::string& path);

Recording read(const std::vector<std::uint8_t>& bytes);
