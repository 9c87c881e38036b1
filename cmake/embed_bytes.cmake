# Turns a file into a C++ source defining its bytes:
#   extern const unsigned char NAME[];  extern const std::size_t NAMESize;
# Run as: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P embed_bytes.cmake
include(${CMAKE_CURRENT_LIST_DIR}/file_bytes.cmake)
drive_file_bytes("${INPUT}" bytes byte_count)
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[${byte_count}] = {\n    ${bytes}\n};\n"
  "extern const std::size_t ${NAME}Size = ${byte_count};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
