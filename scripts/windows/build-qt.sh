#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows from Debian's source package with the project's MinGW-w64
# toolchain, only the parts the game uses, and installs it into a cache folder outside the
# checkout. Debian's own Qt 6.4.2 supplies the tools that run here (moc, rcc, uic). A later run
# finds the installed tree with the same recipe stamp and returns at once; any change to this
# script or to the toolchain file builds it again.
#
#   scripts/windows/build-qt.sh            # prints the installed prefix on its last line
#   KEZ_QT_WINDOWS=DIR                     # where it is installed (default below)
#   KEZ_QT_WINDOWS_WORK=DIR                # the unpacked source and the build tree
#   KEZ_JOBS=N                             # parallel compile jobs (default: the core count)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
qt_version=6.4.2
prefix=${KEZ_QT_WINDOWS:-$HOME/.cache/kez-cards/qt-${qt_version}-mingw-w64}
work=${KEZ_QT_WINDOWS_WORK:-$HOME/.cache/kez-cards/qt-${qt_version}-mingw-w64-work}
jobs=${KEZ_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
log=$work/build.log

# What Qt is built from and with: the stamp of an installed tree is taken from these, so changing
# any of them (or the toolchain file) builds Qt again. Everything the
# game does not use is left out: OpenGL, Vulkan, D-Bus, SQL, network, printing, XML, concurrent,
# ICU. Debian's source drops the Wacom tablet header (its licence), so tablet events go too.
# Every image and text library is Qt's bundled copy, so nothing of this machine's own libraries
# can slip into a Windows build.
options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengles2=OFF -DFEATURE_opengl_desktop=OFF
  -DFEATURE_opengl_dynamic=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_jpeg=ON -DFEATURE_png=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
)
# Taken from the toolchain's text, not its place, so every clone of the project shares one Qt.
# Our own mends to Qt's source, applied in name order once it is unpacked.
patches=("$root"/scripts/windows/qt-patches/*.patch)
recipe=$( (echo "$qt_version"; printf '%s\n' "${options[@]}" | grep -v '^-DCMAKE_TOOLCHAIN_FILE='
           cat "$toolchain" "${patches[@]}") | sha256sum | cut -c1-16)
if [ -f "$prefix/kez-recipe" ] && [ "$(cat "$prefix/kez-recipe")" = "$recipe" ]; then
  echo "Qt $qt_version for Windows: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

mkdir -p "$work"
: >"$log"
started=$(date +%s)
step() { echo "Qt $qt_version for Windows: step $1/5, $2 ($(( $(date +%s) - started )) s so far)" >&2; }
fail() {
  echo "Qt $qt_version for Windows: $1 failed; the last lines of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}

# 1. The source. Debian serves it beside the binaries once a deb-src entry names the same
# archive and suites as the machine's Debian entry.
step 1 "source"
src=$work/qt6-base-${qt_version}+dfsg
if [ ! -f "$src/.kez-unpacked" ]; then
  if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    "$root/scripts/windows/add-deb-src.sh"
    $sudo apt-get update -qq
  fi
  rm -rf "$src"
  (cd "$work" && apt-get source -q qt6-base >>"$log" 2>&1) || fail "fetching the source"
  [ -d "$src" ] || fail "unpacking the source into $src"
  touch "$src/.kez-unpacked"
fi
for patch in "${patches[@]}"; do
  stamp=$src/.kez-patched-$(basename "$patch")
  [ -f "$stamp" ] && continue
  patch -d "$src" -p1 --forward <"$patch" >>"$log" 2>&1 || fail "applying $(basename "$patch")"
  touch "$stamp"
done

# 2. Configure.
step 2 "configure"
# A build tree left by an interrupted or failed run of the same recipe carries on where it stopped.
build=$work/build
if [ "$(cat "$build/kez-recipe" 2>/dev/null)" != "$recipe" ]; then
  rm -rf "$build"
  mkdir -p "$build"
  echo "$recipe" >"$build/kez-recipe"
fi
nice -n 5 cmake -S "$src" -B "$build" -G Ninja "${options[@]}" \
  >>"$log" 2>&1 || fail "configure"

# 3. Build, printing how far it has come at every whole per cent.
step 3 "compile"
set +e
nice -n 5 cmake --build "$build" -j "$jobs" 2>&1 | tee -a "$log" | awk '
  match($0, /^\[[0-9]+\/[0-9]+\]/) {
    split(substr($0, 2, RLENGTH - 2), n, "/"); p = int(100 * n[1] / n[2])
    if (p != last) { printf "Qt for Windows: compiled %d of %d (%d%%)\n", n[1], n[2], p > "/dev/stderr"; fflush("/dev/stderr"); last = p }
  }'
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || fail "the compile"

# 4. Install, stripped, and stamp the tree with the recipe it came from.
step 4 "install"
rm -rf "$prefix"
cmake --install "$build" --strip >>"$log" 2>&1 || fail "install"
echo "$recipe" >"$prefix/kez-recipe"

step 5 "done in $(( ($(date +%s) - started) / 60 )) min, $(du -sh "$prefix" | cut -f1) installed"
echo "$prefix"
