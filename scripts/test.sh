#!/usr/bin/env bash
# Set up, build and run every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# In CI (a fresh clone, thrown away after) nobody steps through these builds in a debugger, and
# debug information costs about a quarter of the compile time of the Qt-heavy sources: the g++
# and MinGW builds leave it out. The code is optimised as in any other build, and the sanitizer
# build keeps it, for the file and line of its reports. A developer's own run keeps it too.
release_flags=()
debug_flags=()
if [ "${CI:-}" = true ]; then
  release_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
  debug_flags=(-DCMAKE_CXX_FLAGS_DEBUG="-O0")
fi

# The whole program with g++, warnings as errors.
cmake -S . -B build -G Ninja -DKEZ_WERROR=ON "${release_flags[@]}"
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

# The plain-C++ layers again with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# with a bounded libFuzzer run of every file reader.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DKEZ_BUILD_UI=OFF -DKEZ_SANITIZE=ON \
  -DKEZ_FUZZ=ON -DKEZ_BENCH=OFF -DKEZ_WERROR=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The plain-C++ layers and the self-play tool for 64-bit Windows with MinGW-w64, their tests
# run under Wine in a prefix inside the build folder. Unoptimised, which halves the compile
# time; the optimised code is tested natively above.
cmake -S . -B build-mingw -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DKEZ_BUILD_UI=OFF \
  -DKEZ_BENCH=OFF -DKEZ_WERROR=ON -DCMAKE_BUILD_TYPE=Debug "${debug_flags[@]}"
cmake --build build-mingw
ctest --test-dir build-mingw --output-on-failure -j "$jobs"
