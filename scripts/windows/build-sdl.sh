#!/usr/bin/env bash
# SDL2 for the Windows build, which plays the table's sounds through it: Debian ships it for this
# system only, so it is built here from Debian's source package with the project's MinGW-w64
# toolchain (its audio with the Windows drivers and the disk driver; the joystick, haptic, sensor
# and power parts left out) and installed into a cache folder outside the checkout. A later run
# finds the installed tree with the same recipe stamp and returns at once; a new source version,
# a change to this script or to the toolchain file builds it again. Video stays in: SDL's Windows
# build refers to parts of it from its dynamic API table whatever is switched off.
#
#   scripts/windows/build-sdl.sh           # prints the installed prefix on its last line
#   KEZ_SDL_WINDOWS=DIR                    # where it is installed (default below)
#   KEZ_JOBS=N                             # parallel compile jobs (default: the core count)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${KEZ_SDL_WINDOWS:-$HOME/.cache/kez-cards/sdl2-mingw-w64}
jobs=${KEZ_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The version of the source package apt would fetch.
source_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1; }
sdl_version=$(source_version libsdl2)
if [ -z "$sdl_version" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  "$root/scripts/windows/add-deb-src.sh"
  $sudo apt-get update -qq
  sdl_version=$(source_version libsdl2)
fi
[ -n "$sdl_version" ] || { echo "build-sdl.sh: apt knows no source of libsdl2" >&2; exit 1; }

# A shared library (SDL2.dll beside kez.exe, which opens it when the sound starts), with its C
# runtime linked in so that it needs no MinGW DLL of its own.
sdl_options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  -DSDL_AUDIO=ON -DSDL_DISKAUDIO=ON -DSDL_DUMMYAUDIO=ON
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
)
recipe=$( (echo "$sdl_version"; printf '%s\n' "${sdl_options[@]}"; cat "$toolchain" "$0") | sha256sum | cut -c1-16)
if [ -f "$prefix/kez-recipe" ] && [ "$(cat "$prefix/kez-recipe")" = "$recipe" ]; then
  echo "SDL2 $sdl_version for Windows: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

echo "SDL2 $sdl_version for Windows: building from Debian's source" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/build.log
fail() { echo "build-sdl.sh: $1 failed; the last lines of its log:" >&2; tail -n 40 "$log" >&2; exit 1; }
(cd "$work" && apt-get source -q "libsdl2=$sdl_version" >"$log" 2>&1) || fail "fetching the source"
sdl_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-2*' | head -n 1)
[ -n "$sdl_src" ] || fail "unpacking the source"

rm -rf "$prefix"
build() {  # name, source folder, options...
  local name=$1 src=$2
  shift 2
  echo "  $name: configuring" >&2
  cmake -S "$src" -B "$work/build-$name" -G Ninja "$@" >>"$log" 2>&1 || fail "configuring $name"
  echo "  $name: compiling" >&2
  nice -n 10 cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1 || fail "compiling $name"
  cmake --install "$work/build-$name" >>"$log" 2>&1 || fail "installing $name"
}
build SDL2 "$sdl_src" "${sdl_options[@]}"
[ -f "$prefix/bin/SDL2.dll" ] || fail "finding SDL2.dll"
echo "$recipe" >"$prefix/kez-recipe"
echo "$prefix"
