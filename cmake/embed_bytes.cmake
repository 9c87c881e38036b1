# Turns a file into a C++ source defining its bytes:
#   extern const unsigned char NAME[];  extern const std::size_t NAMESize;
# Run as: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REPEAT "[0-9a-f]" 32 line_of_16)
string(REGEX REPLACE "(${line_of_16})" "\\1\n    " lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${lines}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[${byte_count}] = {\n    ${bytes}\n};\n"
  "extern const std::size_t ${NAME}Size = ${byte_count};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
