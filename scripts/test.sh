#!/usr/bin/env bash
# Set up, build and run every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# The whole program with g++, warnings as errors.
cmake -S . -B build -G Ninja -DKEZ_WERROR=ON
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
  -DKEZ_BENCH=OFF -DKEZ_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-mingw
ctest --test-dir build-mingw --output-on-failure -j "$jobs"
