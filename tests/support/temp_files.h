// Files and streams for the tests that read what the program wrote or give it a file to read.
#pragma once

#include <cstdio>
#include <string>

// Writes `bytes` into the file at `path`; false when it cannot.
bool writeWholeFile(const std::string& path, const std::string& bytes);

// A whole file's bytes (empty when it cannot be read).
std::string fileBytes(const std::string& path);

// All that was written to `stream` (a std::tmpfile), from its start.
std::string streamText(std::FILE* stream);
