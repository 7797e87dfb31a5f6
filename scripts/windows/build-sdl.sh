#!/usr/bin/env bash
# SDL2 and SDL2_mixer for the Windows build, which plays the table's sounds through them: Debian
# ships both for this system only, so they are built here from Debian's source packages with the
# project's MinGW-w64 toolchain, only what the game uses (SDL's audio with its Windows drivers and
# the disk driver; the mixer with WAV alone, no codec), and installed into a cache folder outside
# the checkout. A later run finds the installed tree with the same recipe stamp and returns at
# once; a new source version, a change to this script or to the toolchain file builds it again.
#
#   scripts/windows/build-sdl.sh           # prints the installed prefix on its last line
#   KEZ_SDL_WINDOWS=DIR                    # where it is installed (default below)
#   KEZ_JOBS=N                             # parallel compile jobs (default: the core count)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${KEZ_SDL_WINDOWS:-$HOME/.cache/kez-cards/sdl2-mingw-w64}
jobs=${KEZ_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The versions of the source packages apt would fetch.
source_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1; }
sdl_version=$(source_version libsdl2)
mixer_version=$(source_version libsdl2-mixer)
if [ -z "$sdl_version" ] || [ -z "$mixer_version" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  "$root/scripts/windows/add-deb-src.sh"
  $sudo apt-get update -qq
  sdl_version=$(source_version libsdl2)
  mixer_version=$(source_version libsdl2-mixer)
fi
[ -n "$sdl_version" ] && [ -n "$mixer_version" ] || { echo "build-sdl.sh: apt knows no source of libsdl2 or libsdl2-mixer" >&2; exit 1; }

# Shared libraries (SDL2.dll, SDL2_mixer.dll beside kez.exe, which opens them when the sound
# starts), with their C runtime linked in so that they need no MinGW DLL of their own.
sdl_options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  -DSDL_AUDIO=ON -DSDL_DISKAUDIO=ON -DSDL_DUMMYAUDIO=ON
  -DSDL_VIDEO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF
)
mixer_options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
)
recipe=$( (echo "$sdl_version $mixer_version"; printf '%s\n' "${sdl_options[@]}" "${mixer_options[@]}"
           cat "$toolchain" "$0") | sha256sum | cut -c1-16)
if [ -f "$prefix/kez-recipe" ] && [ "$(cat "$prefix/kez-recipe")" = "$recipe" ]; then
  echo "SDL2 $sdl_version and SDL2_mixer $mixer_version for Windows: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

echo "SDL2 $sdl_version and SDL2_mixer $mixer_version for Windows: building from Debian's source" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/build.log
fail() { echo "build-sdl.sh: $1 failed; the last lines of its log:" >&2; tail -n 40 "$log" >&2; exit 1; }
(cd "$work" && apt-get source -q "libsdl2=$sdl_version" "libsdl2-mixer=$mixer_version" >"$log" 2>&1) ||
  fail "fetching the sources"
sdl_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-2*' | head -n 1)
mixer_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-mixer-*' | head -n 1)
[ -n "$sdl_src" ] && [ -n "$mixer_src" ] || fail "unpacking the sources"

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
build SDL2_mixer "$mixer_src" "${mixer_options[@]}"
for dll in SDL2.dll SDL2_mixer.dll; do
  [ -f "$prefix/bin/$dll" ] || fail "finding $dll"
done
echo "$recipe" >"$prefix/kez-recipe"
echo "$prefix"
