#!/usr/bin/env bash
# Kez Cards! for 64-bit Windows: installs what is missing, builds Qt for Windows once (or
# reuses it), cross-builds the game with MinGW-w64, and makes the installer and the portable
# archive, whose paths it prints last.
#
#   scripts/package-windows.sh          # build-windows/kez-cards-<version>-setup.exe and -windows.zip
#   scripts/package-windows.sh --test   # then the Windows checks under Wine
#
# KEZ_QT_WINDOWS names another Qt folder (scripts/windows/build-qt.sh), KEZ_JOBS the number
# of compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac
started=$(date +%s)
say() { echo "== $* ($(( $(date +%s) - started )) s)" >&2; }

scripts/setup.sh
version=$(sed -n 's/^project(KezCards VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
jobs=${KEZ_JOBS:-$(nproc)}
export KEZ_JOBS=$jobs

say "Qt for Windows"
qt=$(scripts/windows/build-qt.sh | tail -n 1)
say "SQLite for Windows"
sqlite=$(scripts/windows/build-sqlite.sh | tail -n 1)
say "SDL2 for Windows"
sdl=$(scripts/windows/build-sdl.sh | tail -n 1)

# The pictures, cursors, manual and icon are the same files on every system; a native build
# draws them, since the cross build cannot run what it builds.
say "the pictures, cursors, manual and icon (native)"
host=$root/build-windows-host
cmake -S . -B "$host" -G Ninja -DKEZ_BENCH=OFF >/dev/null
cmake --build "$host" --target kez_assets -j "$jobs"

# Qt's own toolchain file finds Qt for Windows and Debian's Qt tools, and hands over to the
# project's MinGW-w64 toolchain. The C++ runtime is shared with Qt's DLLs, not linked in.
say "the game for Windows"
build=$root/build-windows
cmake -S . -B "$build" -G Ninja --toolchain "$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS= -DKEZ_BENCH=OFF -DKEZ_WERROR=ON \
  -DKEZ_SQLITE_SOURCE_DIR="$sqlite" -DKEZ_SDL_WINDOWS="$sdl" -DKEZ_HOST_BUILD_DIR="$host" >/dev/null
# The program folder only; the tests are built for --test.
cmake --build "$build" -j "$jobs" --target kez kez_assets kez_windows_runtime kez_sounds kez_sdl_dlls

say "the installer and the archive"
name=kez-cards-$version-windows
stage=$build/stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/$name" --strip >/dev/null
scripts/windows/make-packages.sh "$stage/$name" "$version" "$build"
setup=$build/kez-cards-$version-setup.exe
zip=$build/$name.zip
say "done"
ls -l "$setup" "$zip" | awk '{ printf "%s  %.1f MB\n", $NF, $5 / 1048576 }'

if [ "$run_tests" -eq 1 ]; then
  say "the tests for Windows"
  cmake --build "$build" -j "$jobs"
  say "the Windows checks under Wine"
  scripts/windows/test-windows.sh "$build" "$setup" "$zip" "$version"
  say "the Windows checks passed"
fi
echo "$setup"
echo "$zip"
