# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# GoogleTest's threads need), run under Wine:
#   cmake -S . -B build-mingw -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DKEZ_BUILD_UI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KEZ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KEZ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KEZ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KEZ_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KEZ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime and winpthread linked in, so an .exe runs without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian installs the 64-bit loader outside PATH unless the "wine" wrapper package is there too.
find_program(KEZ_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KEZ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KEZ_WINE})
endif()
