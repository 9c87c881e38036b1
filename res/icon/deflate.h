// A zlib stream (RFC 1950/1951) in one block of fixed Huffman codes. Matches are looked for
// first at a few given distances (the previous pixel, the pixel above), which is where a
// picture of flat shapes repeats itself, then at earlier places that start with the same
// three bytes (the same edge of a shape a few rows up, shifted).
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data,
                                     const std::vector<int>& distances);
