# Cross-building the Windows program on Linux with mingw-w64 (Debian: g++-mingw-w64-x86-64).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DRIVE_MINGW_TRIPLE x86_64-w64-mingw32)
# The win32 threading flavour needs no winpthread DLL; the program has one thread anyway.
find_program(CMAKE_C_COMPILER NAMES ${DRIVE_MINGW_TRIPLE}-gcc-win32 ${DRIVE_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${DRIVE_MINGW_TRIPLE}-g++-win32 ${DRIVE_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${DRIVE_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${DRIVE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own runtime goes into the .exe, so it runs with the system DLLs alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Release programs carry no symbol table (a third of the size).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
