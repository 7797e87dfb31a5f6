#!/usr/bin/env bash
# Installs the Debian packages the project uses that this machine lacks. A second run finds
# everything in place and returns at once.
set -euo pipefail

packages=(
  g++ clang cmake ninja-build            # compilers and build
  libgtest-dev libbenchmark-dev          # tests and benchmarks
  libsqlite3-dev                         # the history of games
  libboost-dev libssl-dev openssl        # network play: Asio and Beast, OpenSSL for wss:// (the tests' certificate)
  libclang-rt-14-dev                     # sanitizers and libFuzzer for clang
  qt6-base-dev                           # the windows
  qt6-tools-dev qt6-l10n-tools python3   # translations: lupdate, lrelease, the completeness check
  qt6-translations-l10n                  # Qt's own texts (the standard buttons) in each language
  libchm-dev libchm-bin fp-utils         # the manual: reader library, tools, compiler (chmcmd)
  fonts-dejavu-core                      # the font the generated pictures are drawn with
  imagemagick                            # tests decode the generated pictures
  xvfb xauth                             # screenshots of the running game
  libxcb1-dev                            # kez-startup-figures watches the X server for windows mapped
  libsdl2-dev                            # the table's sound effects (SDL2, opened at run time)
  dbus-daemon dbus-bin dbus-x11 at-spi2-core python3-pyatspi xdotool openbox x11-utils
                                         # the program through a real accessibility client
  orca speech-dispatcher                 # ... and through a real screen reader, its speech kept
  desktop-file-utils appstream           # the build validates the desktop entry and metadata
  dpkg-dev file lintian                  # the Debian package: its dependencies, its checks
  g++-mingw-w64-x86-64-posix wine64      # the plain layers built for Windows, their tests under Wine
  nsis zip unzip                         # scripts/package-windows.sh: the installer and the archive
  tcl                                    # ... SQLite's single-file source for Windows is made with tclsh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
