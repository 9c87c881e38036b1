// A zlib stream (RFC 1950/1951) in one block of fixed Huffman codes. Matches are looked for
// only at a few given distances (the previous pixel, the pixel above), which is where a
// picture of flat shapes repeats itself; that is enough to make it small.
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data,
                                     const std::vector<int>& distances);
