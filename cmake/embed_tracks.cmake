# Turns the built-in track files into a C++ source holding their text, in the order given:
#   extern const EmbeddedTrack embeddedTracks[];  extern const std::size_t embeddedTrackCount;
# Run as: cmake -DINPUTS=<a.txt,b.txt,...> -DOUTPUT=<file.cpp> -P embed_tracks.cmake
include(${CMAKE_CURRENT_LIST_DIR}/file_bytes.cmake)
string(REPLACE "," ";" inputs "${INPUTS}")
set(arrays "")
set(entries "")
set(index 0)
foreach(input IN LISTS inputs)
  get_filename_component(id "${input}" NAME_WE)
  drive_file_bytes("${input}" bytes byte_count)
  string(APPEND arrays "const unsigned char track${index}[${byte_count}] = {\n    ${bytes}\n};\n")
  string(APPEND entries "    {\"${id}\", track${index}, ${byte_count}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from res/tracks; do not edit.\n"
  "#include \"app/embedded/track_texts.h\"\n\n"
  "namespace {\n${arrays}}  // namespace\n\n"
  "extern const EmbeddedTrack embeddedTracks[] = {\n${entries}};\n"
  "extern const std::size_t embeddedTrackCount = ${index};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
